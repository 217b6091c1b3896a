#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

// Runs the physics library behind the engine's own types: steps it in the fixed step, keeps
// bodies and transforms in sync both ways, and calls the trigger and collision callbacks
// after each step.
// The library stays behind this folder: no header outside engine/physics names its types.
// The world is created with the runtime and lives until it ends.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld* Get();

    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component* c) override;
    void OnRestart() override;

    // Brings the native shapes and poses up to date with the scene.
    void SyncTransforms();
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       bool hitTriggers);

    // Called by the components as they switch on and off.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    // A body's kinematic switch or constraints changed.
    void OnBodyModeChanged(Rigidbody* rb);

    // Touching pairs being tracked (for tests and the inspector).
    size_t contactPairCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
