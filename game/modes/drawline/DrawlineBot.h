#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/LevelBot.h"
#include "game/modes/drawline/DrawlinePathSolver.h"

namespace game {

// Plays the live Drawline level as a player would: asks the solver for a stroke from the car
// to the bay, then draws it with the pointer (press on the car, one move per frame, release on
// the sign) in canvas units, and watches how the drive ends.
class DrawlineBot : public engine::LevelBot {
public:
    void Tick(float dt) override;
    Outcome outcome() const override { return outcome_; }
    void Stop() override;

    // The pointer's way in canvas units, once planned (for tests and logs).
    const std::vector<glm::vec2>& canvasStroke() const { return canvas_; }
    // Whether the live scene is one this bot can play.
    static bool CanPlay();

private:
    enum class Step { Settle, Plan, Press, Draw, Release, Watch, Done };
    void PlanStroke();
    Step step_ = Step::Settle;
    Outcome outcome_ = Outcome::Playing;
    int settleFrames_ = 0;
    size_t next_ = 0;
    bool holding_ = false;
    float idleSeconds_ = 0.0f;
    std::vector<glm::vec2> canvas_;
};

}  // namespace game
