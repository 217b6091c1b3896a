#pragma once
#include "engine/core/Component.h"

namespace vehicle {

// How the player steers on screen, for every car of the process. Tilt wins when both flags are
// set; with both off the left and right arrow buttons steer. The keyboard and a gamepad work
// whatever is chosen.
class ControlSettings : public engine::Component {
public:
    static inline bool steerByTilt = false;
    static inline bool steerByWheel = false;
    // Sideways tilt in g that gives full lock.
    static inline float tiltForFullLock = 0.45f;

    static void UseTilt() { steerByTilt = true, steerByWheel = false; }
    static void UseSteeringWheel() { steerByTilt = false, steerByWheel = true; }
    static void UseButtons() { steerByTilt = false, steerByWheel = false; }
};

}  // namespace vehicle
