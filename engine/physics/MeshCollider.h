#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a set of points in the object's space (a mesh's vertices will do).
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> points;
    // Replaces the points; changing `points` in place needs a call to MarkPointsChanged.
    void SetPoints(std::vector<glm::vec3> p);
    void MarkPointsChanged() { ++version_; }
    ShapeDesc shape() const override;

private:
    unsigned version_ = 0;
};

}  // namespace engine
