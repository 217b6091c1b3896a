#include "engine/ui/Button.h"

#include "engine/core/Reflect.h"

namespace engine::ui {

ENGINE_REFLECT(Button, Selectable) {
    r.field("onClick", &Button::onClick);
    r.op("Press", &Button::Press);
}

void Button::Press() {
    if (!IsInteractable()) return;
    ++clicks_;
    // A click may press another button (a panel's default action): the outer one comes back.
    struct Scope {
        Button* outer;
        explicit Scope(Button* b) : outer(pressing_) { pressing_ = b; }
        ~Scope() { pressing_ = outer; }
    } scope(this);
    Call::InvokeAll(onClick);
    auto copy = listeners_;
    for (auto& f : copy) f();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine::ui
