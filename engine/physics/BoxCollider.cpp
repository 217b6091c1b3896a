/*
 * Reflects the box's fields and describes it as a ShapeDesc; size stays full edge lengths, which
 * Collider::bounds halves.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REFLECT(BoxCollider, Collider) {
    r.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center;
    d.size = size;
    return d;
}

}  // namespace engine
