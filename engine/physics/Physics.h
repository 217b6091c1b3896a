#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The scene-wide physics settings and queries. Rays see the colliders where the transforms
// are now, even when game code moved them since the last step.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Whether rays stop at trigger colliders.
    static inline bool queriesHitTriggers = true;

    // Nearest hit along the ray within maxDistance on the layers in layerMask.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, RaycastHit& hit);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        uint32_t layerMask = Layers::kDefaultRaycast);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity,
                        uint32_t layerMask = Layers::kDefaultRaycast);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = Layers::kDefaultRaycast);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity,
                                              uint32_t layerMask = Layers::kDefaultRaycast);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = Layers::kDefaultRaycast);
    // Pushes transform edits to the simulation now instead of at the next step.
    static void SyncTransforms();
    // Back to the values a fresh process starts with.
    static void ResetSettings();
};

}  // namespace engine
