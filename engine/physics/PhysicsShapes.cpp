/*
 * Turns a ShapeDesc into a Bullet shape with the scale baked in, so a changed scale needs a new
 * shape. Boxes, spheres and capsules use the scale's magnitude with a small floor, which keeps
 * flattened or mirrored objects from getting zero or negative sizes. Hulls take the signed scale,
 * so mirroring flips their points.
 */
#include "engine/physics/PhysicsShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

namespace {
// Bullet keeps a thin skin around convex shapes; small shapes need a thinner one or they
// grow noticeably.
float SkinFor(float smallestHalf) { return std::clamp(smallestHalf * 0.2f, 0.001f, 0.04f); }
}  // namespace

std::unique_ptr<btCollisionShape> PhysicsShapes::Make(const ShapeDesc& d, const glm::vec3& scale) {
    glm::vec3 s = glm::max(glm::abs(scale), glm::vec3(1e-4f));
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            glm::vec3 h = glm::max(glm::abs(d.size) * s * 0.5f, glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
            box->setMargin(SkinFor(std::min({h.x, h.y, h.z})));
            return box;
        }
        case ShapeDesc::Kind::Sphere: {
            // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            float r = std::max(d.radius * std::max({s.x, s.y, s.z}), 1e-4f);
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeDesc::Kind::Capsule: {
            int axis = d.direction;
            float along = s[axis];
            float across = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, s[i]);
            float r = std::max(d.radius * across, 1e-4f);
            // The height includes both caps, but Bullet wants only the part between them: height 2
            // with r 0.5 leaves 1. Anything under 2r leaves 0, a sphere.
            float cylinder = std::max(d.height * along - 2.0f * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ShapeDesc::Kind::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            if (d.points)
                for (const glm::vec3& p : *d.points) {
                    glm::vec3 q = p * scale;
                    hull->addPoint(btVector3(q.x, q.y, q.z), false);
                }
            // Null and empty points both end here, so the hull has at least one vertex.
            if (hull->getNumPoints() == 0) hull->addPoint(btVector3(0, 0, 0), false);
            // The points went in without updating the bounds; once here covers them all.
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(0.01f);
            return hull;
        }
    }
    return nullptr;
}

}  // namespace engine
