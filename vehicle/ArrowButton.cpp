/*
 * Combines the on-screen arrows being held into one steering value and darkens each arrow's image
 * while it is pressed.
 */
#include "vehicle/ArrowButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"

namespace vehicle {

ENGINE_REFLECT(ArrowButton, engine::Behaviour) {
    r.field("direction", &ArrowButton::direction).field("pressed", &ArrowButton::pressed);
}

float ArrowButton::Steer() {
    float s = 0.0f;
    // Left and right held together cancel to 0; a direction of 0 counts as right.
    for (auto* a : engine::GameObject::FindObjectsOfType<ArrowButton>())
        if (a->pressed && a->enabled()) s += a->direction < 0 ? -1.0f : 1.0f;
    // Two arrows held on the same side would add up to 2.
    return std::clamp(s, -1.0f, 1.0f);
}

void ArrowButton::Update() {
    if (auto* img = GetComponent<engine::ui::Image>()) {
        float shade = pressed ? 0.7f : 1.0f;
        img->tint = engine::Color{shade, shade, shade, 1.0f};
    }
}

}  // namespace vehicle
