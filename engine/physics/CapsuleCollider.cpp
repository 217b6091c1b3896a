/*
 * Reflects the capsule's fields and describes it as a ShapeDesc.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REFLECT(CapsuleCollider, Collider) {
    r.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    // Collider::bounds indexes a vector with this, so values outside 0 to 2 become 1 (y).
    d.direction = direction < 0 || direction > 2 ? 1 : direction;
    return d;
}

}  // namespace engine
