#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace vehicle {

// An on-screen steering wheel on a UI image: the finger turns it about its centre, up to
// `maximumSteeringAngle` either way, and it springs back to straight when let go.
class SteeringWheelControl : public engine::Behaviour {
public:
    float maximumSteeringAngle = 270.0f;  // degrees of wheel for full lock
    float releaseSpeed = 540.0f;          // degrees per second back to centre
    // Near the centre a finger's direction says little, so there a sideways slide turns the
    // wheel instead: a quarter turn per hub radius. The hub is this share of the wheel's radius.
    float hubFraction = 0.3f;
    bool pressed = false;
    float wheelAngle = 0.0f;  // degrees, clockwise (a right turn) positive
    // How the wheel is drawn: the finger's angle while pressed, else the keyboard's or the pad's
    // steering, wound on at `releaseSpeed`. Display only; it steers nothing.
    float shownAngle = 0.0f;

    // -1 full left .. +1 full right.
    float input() const { return wheelAngle / maximumSteeringAngle; }
    // The first live wheel's input, 0 when there is none.
    static float Steer();

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override { pressed = false; }
    void OnDisable() override;
    void Update() override;

private:
    float PointerAngle(glm::vec2 screen) const;  // degrees, counter-clockwise from +x
    glm::vec2 Centre(glm::vec2 fallback) const;  // screen pixels
    float HubRadius() const;                     // screen pixels
    float lastPointerAngle_ = 0.0f;
    glm::vec2 lastPointer_{0.0f};
};

}  // namespace vehicle
