#pragma once
#include "engine/core/Component.h"

namespace vehicle {

// Where the chase camera sits behind this vehicle: taken by the camera when the vehicle becomes
// its target (on the camera's next late update, so values set in the same frame count).
class VehicleCameraSettings : public engine::Component {
public:
    float distance = 6.0f;  // metres behind
    float height = 2.0f;    // metres above the ground
};

}  // namespace vehicle
