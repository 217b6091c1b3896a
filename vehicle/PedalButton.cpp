#include "vehicle/PedalButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"

namespace vehicle {

ENGINE_REFLECT(PedalButton, engine::Behaviour) {
    r.field("pedal", &PedalButton::pedal).field("pressed", &PedalButton::pressed);
}

float PedalButton::Strongest(PedalKind kind) {
    float best = 0.0f;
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

void PedalButton::Update() {
    if (auto* img = GetComponent<engine::ui::Image>()) {
        float shade = pressed ? 0.7f : 1.0f;
        img->tint = engine::Color{shade, shade, shade, 1.0f};
    }
}

}  // namespace vehicle
