#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// An obstacle of a parking level (a cone, a parked car, a barrier). The first touch of the
// player's car shows a hit remark and, after the effects, costs one damage bar; the touch that
// finds no bar left fails the level. Later touches of the same obstacle cost nothing.
class CollisionDetectionUpdate : public engine::Behaviour {
public:
    bool hitted = false;
    float scaleUpTime = 0.25f;  // seconds
    float shakeTime = 0.4f;     // seconds
    bool isScaleUp = true;      // plays the scale-up, shake and blink
    float sizeIncrement = 0.35f;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine HittedRoutine();
    engine::Routine ColorChanger();
};

}  // namespace game
