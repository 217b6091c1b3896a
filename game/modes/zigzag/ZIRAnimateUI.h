#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

namespace game {

// Plays its object's animation on the real clock, so a screen shown while the game is paused
// (time scale 0) still slides in.
class ZIRAnimateUI : public engine::Behaviour {
public:
    std::string introAnimation;  // clip name
    engine::Ref<engine::Animation> animationObject;
    float animationTime = 0.0f, currentTime = 0.0f, previousTime = 0.0f,
          deltaTime = 0.0f;  // real seconds
    bool isAnimating = false;
    bool playOnEnabled = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void PlayAnimation();
};

}  // namespace game
