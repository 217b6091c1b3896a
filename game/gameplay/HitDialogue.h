#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// The floating remark where the car hit an obstacle: one of its pictures at random, bouncing
// up, rising a little, facing the car, gone after a few seconds.
class HitDialogue : public engine::Behaviour {
public:
    float scaleUpTime = 0.4f;  // seconds
    float moveTime = 30.0f;    // times the frame time: seconds of the rise
    std::vector<engine::Ref<engine::GameObject>> dialoguesObj;  // the pictures, one shown
    engine::Ref<engine::GameObject> sprite;                     // the one shown
    engine::Ref<engine::Transform> car;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine Show();
};

}  // namespace game
