/*
 * Turns touches on a pedal image into a pressed flag that driving code reads through Strongest or
 * AnyPressed, which search the scene's pedals by kind. The keyboard and pad affect only how the
 * pedal is drawn, not the input it reports.
 */
#include "vehicle/PedalButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "vehicle/DriverControls.h"

namespace vehicle {

ENGINE_REFLECT(PedalButton, engine::Behaviour) {
    r.field("pedal", &PedalButton::pedal)
        .field("pressed", &PedalButton::pressed)
        .field("lit", &PedalButton::lit);
}

float PedalButton::Strongest(PedalKind kind) {
    float best = 0.0f;
    // A disabled pedal counts as 0 here because input() checks enabled().
    for (auto* p : engine::GameObject::FindObjectsOfType<PedalButton>())
        if (p->pedal == kind) best = std::max(best, p->input());
    return best;
}

bool PedalButton::AnyPressed(PedalKind kind) {
    for (auto* p : engine::GameObject::FindObjectsOfType<PedalButton>())
        if (p->enabled() && p->pedal == kind && p->pressed) return true;
    return false;
}

void PedalButton::OnPointerDown(const engine::PointerEventData&) { pressed = true; }
void PedalButton::OnPointerUp(const engine::PointerEventData&) { pressed = false; }

void PedalButton::OnDisable() {
    // A pedal hidden under a finger must not keep the car going.
    pressed = false;
}

// A finger on the pedal settles it at once; the other devices are read only when there is none.
bool PedalButton::shownPressed() const {
    if (pressed) return true;
    // The keys and pad push the same pedal, so it shows them too.
    const DriverControls keys = DriverControls::KeysAndPad();
    // Analogue values must pass 0.1, so a trigger resting slightly off zero does not light the
    // pedal.
    switch (pedal) {
        case PedalKind::Gas:
            return keys.throttle > 0.1f;
        case PedalKind::Brake:
            return keys.brake > 0.1f;
        case PedalKind::Handbrake:
            return keys.handbrake;
    }
    return false;
}

void PedalButton::Update() {
    if (auto* img = GetComponent<engine::ui::Image>()) {
        // Without an Image on the object, lit is not refreshed. A held pedal is drawn at 70
        // percent brightness.
        lit = shownPressed();
        float shade = lit ? 0.7f : 1.0f;
        img->tint = engine::Color{shade, shade, shade, 1.0f};
    }
}

}  // namespace vehicle
