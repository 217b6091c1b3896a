/*
 * Forwards ray queries and transform syncs to the current runtime's PhysicsWorld. The single-hit
 * overloads all end in the first Raycast, and the Ray form of RaycastAll in the other, so each
 * kind of query checks for a world and a usable direction in one place. Without a world, queries
 * find nothing and a sync does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit) {
    auto* w = PhysicsWorld::Get();
    // On a false return, here or on a miss, hit keeps its old contents.
    if (!w || glm::dot(direction, direction) == 0.0f) return false;
    return w->Raycast(Ray(origin, direction), maxDistance, layerMask, queriesHitTriggers, &hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask) {
    // The float in third place selects the overload above; with hit there, this would call itself.
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, layerMask, ignored);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask) {
    auto* w = PhysicsWorld::Get();
    if (!w || glm::dot(direction, direction) == 0.0f) return {};
    return w->RaycastAll(Ray(origin, direction), maxDistance, layerMask, queriesHitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

void Physics::SyncTransforms() {
    if (auto* w = PhysicsWorld::Get()) w->SyncTransforms();
}

void Physics::ResetSettings() {
    // PhysicsWorld's constructor and OnRestart both call this, so gravity set before either is
    // lost.
    gravity = glm::vec3(0.0f, -9.81f, 0.0f);
    queriesHitTriggers = true;
}

}  // namespace engine
