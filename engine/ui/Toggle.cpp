/*
 * Clicks and submits flip the state through SetIsOn, which stores it, updates the graphic and then
 * notifies listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflect.h"

namespace engine::ui {

ENGINE_REFLECT(Toggle, Selectable) {
    r.field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
    r.op("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    // Setting the current state again notifies nobody, so a listener may echo the value back
    // without looping.
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    Call::InvokeAll(onValueChanged, on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // isOn is public, so this picks up direct writes to it.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

}  // namespace engine::ui
