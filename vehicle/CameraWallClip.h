#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

// Keeps the chase camera on the car's side of walls: a ray from the car to where the camera
// wants to be, and the camera pulled in to just before anything solid it meets. Switch it off
// (or the whole camera) when game code places the camera itself.
class CameraWallClip : public engine::Behaviour {
public:
    float padding = 0.25f;  // metres kept clear of the wall

    // Where the camera may stand when it wants `wanted`, looking from `pivot` on the car.
    glm::vec3 Clip(const glm::vec3& pivot, const glm::vec3& wanted,
                   const engine::Rigidbody* car) const;
};

}  // namespace vehicle
