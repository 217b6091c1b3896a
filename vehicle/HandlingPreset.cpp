#include "vehicle/HandlingPreset.h"

namespace vehicle {

HandlingPreset HandlingPreset::Named(const std::string& name) {
    HandlingPreset p;
    if (name == "semiarcade") return p;
    // Quicker hands, more shove, a looser rear and less hand-holding on the yaw.
    p.name = "fun";
    p.grip = 1.15f;
    p.rearGrip = 0.88f;
    p.handbrakeGrip = 0.3f;
    p.lateralStiffness = 0.55f;
    p.steerSpeed = 5.0f;
    p.steerReturn = 7.0f;
    p.highSpeedSteer = 0.5f;
    p.yawStability = 0.08f;
    p.power = 1.3f;
    p.bodyRoll = 1.4f;
    return p;
}

}  // namespace vehicle
