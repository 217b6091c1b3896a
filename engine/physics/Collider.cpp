/*
 * Ties colliders to the physics world as they are enabled and disabled, finds the body each
 * belongs to, and computes world bounds from the shape that subclasses describe.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REFLECT(Collider, Behaviour) {
    r.field("isTrigger", &Collider::isTrigger)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at this object itself; a disabled Rigidbody is passed over and the search goes on
    // upward.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    ShapeDesc d = shape();
    Transform* t = transform();
    // A mirrored axis has negative scale; only its size matters here.
    glm::vec3 s = glm::abs(t->lossyScale());
    glm::vec3 c = t->TransformPoint(d.center);
    Bounds b;
    auto addBox = [&](glm::vec3 half) {
        // The bits of i pick the signs: i = 5 is +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                             (i & 4) ? half.z : -half.z);
            b.Encapsulate(c + t->rotation() * (corner * s));
        }
    };
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            addBox(d.size * 0.5f);
            break;
        case ShapeDesc::Kind::Sphere: {
            // The largest axis scale wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
            float r = d.radius * std::max({s.x, s.y, s.z});
            b.Encapsulate(c - glm::vec3(r));
            b.Encapsulate(c + glm::vec3(r));
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            glm::vec3 half(d.radius);
            // Radius 0.5 and height 2 along y give (0.5, 1, 0.5); a height under twice the radius
            // counts as a sphere.
            half[d.direction] = std::max(d.height * 0.5f, d.radius);
            addBox(half);
            break;
        }
        case ShapeDesc::Kind::ConvexHull:
            if (d.points)
                for (const glm::vec3& p : *d.points) b.Encapsulate(t->TransformPoint(p));
            break;
    }
    return b;
}

void Collider::OnEnable() {
    if (auto* w = PhysicsWorld::Get()) w->AddCollider(this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::Get()) w->RemoveCollider(this);
}

}  // namespace engine
