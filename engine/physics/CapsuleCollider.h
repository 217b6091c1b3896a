#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round ends; `height` is end to end, at least twice the radius.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    ShapeDesc shape() const override;
};

}  // namespace engine
