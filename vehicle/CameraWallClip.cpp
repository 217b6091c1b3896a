/*
 * Shortens the line from a pivot to the wanted camera position so that it ends before a solid
 * collider.
 */
#include "vehicle/CameraWallClip.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace vehicle {

ENGINE_REFLECT(CameraWallClip, engine::Behaviour) { r.field("padding", &CameraWallClip::padding); }

glm::vec3 CameraWallClip::Clip(const glm::vec3& pivot, const glm::vec3& wanted,
                               const engine::Rigidbody* car) const {
    glm::vec3 d = wanted - pivot;
    float len = glm::length(d);
    // Too short to divide by its length and get a usable direction.
    if (len < 1e-3f) return wanted;
    d /= len;
    // The first accepted hit decides, so this relies on hits arriving nearest first. The extra
    // padding also catches walls just behind the wanted spot.
    for (const auto& h : engine::Physics::RaycastAll(pivot, d, len + padding)) {
        if (h.collider->isTrigger || (car && h.rigidbody() == car)) continue;
        // A wall at 3 m with padding 0.25 gives 2.75 m; the camera never comes closer than 0.1 m
        // to the pivot.
        return pivot + d * std::max(0.1f, h.distance - padding);
    }
    return wanted;
}

}  // namespace vehicle
