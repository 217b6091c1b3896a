/*
 * An axis-aligned box in the object's space, one unit wide by default.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    ShapeDesc shape() const override;
};

}  // namespace engine
