#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class DrawlineParking;

// A pick-up coin of the Drawline levels: spins, and when anything drives into it, counts one
// "DrawlineCoins" and flies to the coin counter, fading out on the way.
class coin : public engine::Behaviour {
public:
    glm::vec3 rotation{0.0f, 180.0f, 0.0f};  // degrees per second about its own axes
    float rotationSpeed = 1.0f;
    std::string clip = "coin";

    bool lerp = false;
    glm::vec3 startPosition{0.0f};
    engine::Ref<engine::Transform> targetDest;
    engine::Ref<DrawlineParking> drawlineParking;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    engine::Routine AnimateCoin();
    void ResetCoins();
};

}  // namespace game
