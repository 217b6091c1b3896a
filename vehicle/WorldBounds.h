#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

namespace vehicle {

// Keeps a car in the world: while it stands on all its wheels it remembers where it was a
// moment ago, and once it has fallen `fallDepth` below that place (off the edge of the world,
// through a gap) it is put back there, standing still. Every car gets one from its
// CarController, so every driving scene has the same rule.
class WorldBounds : public engine::Behaviour {
public:
    float fallDepth = 8.0f;    // metres below the last safe place that count as off the world
    float sampleEvery = 0.5f;  // seconds between safe places; the one put back is 1-2 old

    // ---- runtime only
    int putBack = 0;  // how often the car was put back
    glm::vec3 safePosition{0.0f};

    void Start() override;
    void FixedUpdate() override;

private:
    glm::quat safeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 latestPosition_{0.0f};
    glm::quat latestRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float sinceSample_ = 0.0f;
};

}  // namespace vehicle
