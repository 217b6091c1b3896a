#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

// Brings a menu element on screen each time it is shown: pops it up from nothing, slides it in
// from `targetPosition`, shakes it, or keeps it breathing in a loop.
class UIAnimator : public engine::Behaviour {
public:
    glm::vec3 targetPosition{0.0f};
    float scaleTime = 0.5f;  // seconds
    float delay = 0.0f;      // seconds, before a loop starts
    bool isMove = false;
    bool isScaleUp = false;
    bool isRotate = false;
    bool isLoop = false;

    void OnEnable() override;
};

}  // namespace game
