#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/render/Bounds.h"

namespace engine {

class Rigidbody;
struct PhysicsRecord;

// A shape that touches, triggers and stops rays. Solid colliders on an object and its children
// join the nearest Rigidbody above them into one body; without one they are static. A trigger
// reports overlaps and never pushes.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;

    // The body this collider moves with, or nullptr for a static one.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape.
    Bounds bounds() const;
    // The shape in this object's space, before scale.
    virtual ShapeDesc shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool registered_ = false;          // the physics world is simulating it
    PhysicsRecord* record_ = nullptr;  // the native object it is part of
};

}  // namespace engine
