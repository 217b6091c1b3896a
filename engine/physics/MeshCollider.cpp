#include "engine/physics/MeshCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REFLECT(MeshCollider, Collider) { r.field("points", &MeshCollider::points); }

void MeshCollider::SetPoints(std::vector<glm::vec3> p) {
    points = std::move(p);
    ++version_;
}

ShapeDesc MeshCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::ConvexHull;
    d.points = &points;
    // The count catches edits made through data, which do not bump the version.
    d.pointsVersion = version_ * 65536u + static_cast<unsigned>(points.size());
    return d;
}

}  // namespace engine
