#pragma once
#include <glm/vec3.hpp>

namespace engine {

// Tilt for machines without an accelerometer: the gamepad's left stick, or the keys the player
// bound to steering, lean a virtual device held flat in landscape. Keys ease in and out like a
// wrist turning, so steering by tilt feels like holding a phone rather than flipping a switch.
class TiltStandIn {
public:
    static constexpr float kMaxLean = 0.6f;    // g along x at full lean
    static constexpr float kKeyRate = 2.5f;    // lean per second while a key is held
    static constexpr float kDeadZone = 0.12f;  // stick travel ignored around the centre

    // `stickX` -1..1 (0 without a pad); `keyLeft/keyRight` held keys; `dt` real seconds.
    // Returns true when the acceleration changed enough to be worth reporting.
    bool Update(float stickX, bool keyLeft, bool keyRight, float dt);
    // In g: x grows when tilted right; z = -1 when flat (gravity into the screen).
    glm::vec3 acceleration() const;
    float lean() const { return lean_; }

private:
    float lean_ = 0.0f;      // -1..1
    float reported_ = 0.0f;  // the lean last reported
};

}  // namespace engine
