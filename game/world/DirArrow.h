#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// The one direction arrow of the driving scene: turns smoothly toward the current route
// target. A second arrow in the same scene removes itself.
class DirArrow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _target;
    float speed = 4.0f;  // turn-rate factor per second

    static inline engine::Ref<DirArrow> instance;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace game
