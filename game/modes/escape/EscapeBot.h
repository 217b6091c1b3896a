#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/LevelBot.h"
#include "game/modes/escape/EscapeSolver.h"

namespace game {

// Plays the live escape lot through the pointer only: waits for the intro, asks the solver for
// a shortest way out from where the cars stand, then for each move presses on the car and
// swipes along its lane, and waits for the lot to settle before the next one.
class EscapeBot : public engine::LevelBot {
public:
    void Tick(float dt) override;
    Outcome outcome() const override { return outcome_; }
    void Stop() override;

    static std::unique_ptr<engine::LevelBot> ForLiveScene();
    static constexpr float kSwipePixels = 160.0f;
    static constexpr int kSwipeFrames = 4;

private:
    enum class Phase { Intro, Plan, Press, Swipe, Release, Settle, Leaving };
    Phase phase_ = Phase::Intro;
    Outcome outcome_ = Outcome::Playing;
    EscapeMove move_;
    glm::vec2 press_{0.0f}, dir_{0.0f};
    int frame_ = 0;
    int movesMade_ = 0;
    float waited_ = 0.0f;
    bool down_ = false;
};

}  // namespace game
