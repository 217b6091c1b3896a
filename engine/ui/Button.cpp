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
    Call::InvokeAll(onClick);
    auto copy = listeners_;
    for (auto& f : copy) f();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine::ui
