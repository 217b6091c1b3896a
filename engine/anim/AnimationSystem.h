#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

// Advances every enabled Animation and Animator once a frame, after Update and the routines
// (so game code that started a clip this frame sees it move the same frame) and before
// LateUpdate (so cameras follow the animated pose).
class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem* Get();
    void Add(Behaviour* b);
    void Remove(Behaviour* b);
    void AfterUpdate(float dt) override;
    void OnRestart() override { live_.clear(); }

private:
    std::vector<Ref<Behaviour>> live_;
};

}  // namespace engine
