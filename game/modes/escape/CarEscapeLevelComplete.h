#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class BezierPath;
class GameObject;
class PathFollower;
}  // namespace engine

namespace game {

// A trigger of the escape lot with two roles. With `pathEnabler` set it is an exit zone: a car
// that drives in is handed to its exit path. Otherwise it is the barrier at the end of the
// player's road: the car waits while the barrier opens, then the level is won and saved.
class CarEscapeLevelComplete : public engine::Behaviour {
public:
    bool pathEnabler = false;
    // Exit zone
    engine::Ref<engine::BezierPath> pathCreator;
    engine::Ref<engine::GameObject> smokeEffect;
    // Barrier
    engine::Ref<engine::GameObject> playerCar;
    engine::Ref<engine::PathFollower> pathFollower;
    engine::Ref<engine::Animator> animator;
    std::string hornSfx = "horn", successSfx = "success", winSfx = "coin";
    std::vector<engine::Ref<engine::GameObject>> winParticlesEffect;
    float winEffectWait = 0.4f;
    int timer = 0;
    engine::Ref<engine::GameObject> levelCompleteText, nextBtn;

    // The current level was won in this scene load.
    static inline bool carEscapeCompleted = false;
    static constexpr float kBarrierSeconds = 2.0f;
    static constexpr int kWinBursts = 3;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Routine WaitForBarrier();
    engine::Routine CompleteRoutineBasicParking();
    void LevelComplete();

private:
    void EnablePath(engine::Collider* other);
};

}  // namespace game
