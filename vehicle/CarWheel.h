#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace vehicle {

// One wheel of a car: where it sits, how it is sprung and what it does. Placed as a child of the
// car at the wheel's centre with the car standing at rest; its first child is the visible tyre,
// which is moved up and down, steered and rolled. The car controller does the physics.
class CarWheel : public engine::Behaviour {
public:
    float radius = 0.33f;             // metres
    float suspensionDistance = 0.2f;  // metres of travel
    float spring = 0.0f;              // newtons per metre; 0 = sized from the car's mass
    float damper = 0.0f;              // newton-seconds per metre; 0 = from the spring
    bool steer = false;
    bool power = false;
    bool handbrake = false;

    // ---- runtime, written by the car controller each physics step
    bool grounded = false;
    float compression = 0.0f;  // metres, 0 = hanging free
    float load = 0.0f;         // newtons pressing the tyre down
    float steerAngle = 0.0f;   // degrees, right positive
    float spinAngle = 0.0f;    // degrees
    float slip = 0.0f;         // 0 gripping .. 1 sliding
    glm::vec3 contactPoint{0.0f};
    glm::vec3 contactNormal{0.0f, 1.0f, 0.0f};
    glm::vec3 restLocal{0.0f};  // centre in the car's space at rest, taken at start-up
    bool placed = false;

    // Moves the tyre (first child) to the suspension, steering and roll.
    void ShowPose();
    void LateUpdate() override { ShowPose(); }
};

}  // namespace vehicle
