#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Scales with the largest axis of the object's scale, so it stays round.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    ShapeDesc shape() const override;
};

}  // namespace engine
