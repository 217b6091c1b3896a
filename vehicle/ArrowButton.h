#pragma once
#include "engine/core/Behaviour.h"

namespace vehicle {

// An on-screen steering arrow on a UI image: full lock toward `direction` while held
// (-1 left, +1 right). Used when neither tilt nor the wheel steers.
class ArrowButton : public engine::Behaviour {
public:
    int direction = 1;
    bool pressed = false;

    // Left held minus right held over the live arrows, -1..1.
    static float Steer();

    void OnPointerDown(const engine::PointerEventData& e) override { pressed = true; }
    void OnPointerUp(const engine::PointerEventData& e) override { pressed = false; }
    void OnDisable() override { pressed = false; }
    void Update() override;  // shades the image while held
};

}  // namespace vehicle
