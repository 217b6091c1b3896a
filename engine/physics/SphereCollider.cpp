/*
 * Describes the sphere afresh from its public fields on each call, so an edited centre or radius
 * shows up when descriptions are compared.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REFLECT(SphereCollider, Collider) {
    r.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

}  // namespace engine
