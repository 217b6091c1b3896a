#pragma once
#include "engine/core/Codec.h"

namespace vehicle {

// The chase camera's views, in the order the default camera button steps through them.
enum class CameraMode { TPS, FPS, WHEEL, CINEMATIC, TOP, ORBIT };

}  // namespace vehicle

ENGINE_ENUM(vehicle::CameraMode, {"TPS", vehicle::CameraMode::TPS},
            {"FPS", vehicle::CameraMode::FPS}, {"WHEEL", vehicle::CameraMode::WHEEL},
            {"CINEMATIC", vehicle::CameraMode::CINEMATIC}, {"TOP", vehicle::CameraMode::TOP},
            {"ORBIT", vehicle::CameraMode::ORBIT})
