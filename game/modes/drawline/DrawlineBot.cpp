/*
 * Plays a drawline level through injected pointer input, advancing a small state machine on each
 * Tick. PlanStroke turns the solver's ground points into canvas points once; later ticks press at
 * the first, move through the rest and release. The bot then watches flags on the destination and
 * the car to settle on won or failed. Stop lifts the pointer if the bot ends in mid-stroke.
 */
#include "game/modes/drawline/DrawlineBot.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/CanvasPoint.h"
#include "engine/input/Input.h"
#include "game/modes/drawline/DrawlineCarController.h"
#include "game/modes/drawline/DrawlineDestinationDone.h"
#include "game/modes/drawline/DrawlineLevels.h"
#include "game/modes/drawline/DrawlineParking.h"

namespace game {

using engine::Input;

namespace {

constexpr int kPointer = 0;

// The pointer's place for a ground point, in canvas units.
glm::vec2 CanvasOf(glm::vec2 ground) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return glm::vec2(0.0f);
    // Ground points are flat, so their y is the world z and the height is 0.
    glm::vec3 s = cam->WorldToScreenPoint({ground.x, 0.0f, ground.y});
    return engine::ScreenToCanvas({s.x, s.y});
}

}  // namespace

bool DrawlineBot::CanPlay() {
    return engine::GameObject::FindObjectOfType<DrawlineParking>() &&
           engine::GameObject::FindObjectOfType<DrawlineLevels>();
}

void DrawlineBot::PlanStroke() {
    auto* level = engine::GameObject::FindObjectOfType<DrawlineParking>();
    auto* car = level ? level->playerCar.get() : nullptr;
    const DrawlineLevelData* data = level ? DrawlineLevels::Live(level->LevelNum) : nullptr;
    if (!data || !car) {
        outcome_ = Outcome::Failed;
        return;
    }
    DrawlinePathSolver::Options o;
    // The car's own speed replaces the solver's default, so the plan fits how this car follows its
    // line.
    if (auto* ctl = car->GetComponent<DrawlineCarController>()) o.followSpeed = ctl->speed;
    DrawlinePathSolver::Plan plan = DrawlinePathSolver::Solve(*data, o);
    if (!plan.ok) {
        engine::Log::Warn("BOT", "drawline level " + std::to_string(level->LevelNum + 1) +
                                     ": no plan (" + plan.why + ")");
        outcome_ = Outcome::Failed;
        return;
    }
    canvas_.clear();
    for (glm::vec2 p : plan.pointer) canvas_.push_back(CanvasOf(p));
}

void DrawlineBot::Tick(float dt) {
    if (outcome_ != Outcome::Playing) return;
    switch (step_) {
        case Step::Settle:
            // Let the level set itself up (orientation, car placed) before looking at it.
            if (++settleFrames_ >= 3) step_ = Step::Plan;
            break;
        case Step::Plan:
            PlanStroke();
            // A failed plan has already set outcome_. Press reads canvas_[0], so it may be entered
            // only with a stroke of at least one point.
            step_ = outcome_ == Outcome::Playing ? Step::Press : Step::Done;
            break;
        case Step::Press:
            Input::InjectPointerDown(kPointer, engine::CanvasToScreen(canvas_[0].x, canvas_[0].y));
            holding_ = true;
            // Point 0 went into the press. A five-point stroke then takes four ticks of moves, one
            // to notice the end and one to release.
            next_ = 1;
            step_ = Step::Draw;
            break;
        case Step::Draw:
            if (next_ < canvas_.size()) {
                glm::vec2 c = canvas_[next_++];
                Input::InjectPointerMove(kPointer, engine::CanvasToScreen(c.x, c.y));
            } else {
                step_ = Step::Release;
            }
            break;
        case Step::Release:
            Input::InjectPointerUp(kPointer);
            holding_ = false;
            step_ = Step::Watch;
            break;
        case Step::Watch: {
            // Checked before the crash flag, so a completed level counts as won even if both are
            // set.
            if (DrawlineDestinationDone::DPcompleted) {
                outcome_ = Outcome::Won;
                step_ = Step::Done;
                break;
            }
            auto* dest = engine::GameObject::FindObjectOfType<DrawlineDestinationDone>();
            if (DrawlineCarController::hurdled) {
                outcome_ = Outcome::Failed;
                step_ = Step::Done;
                break;
            }
            // A car that stopped short of the bay stays there: give it a few seconds.
            auto* ctl = engine::GameObject::FindObjectOfType<DrawlineCarController>();
            bool driving = ctl && ctl->go && ctl->distanceDiff > 0.05f;
            // Idle time builds up only while the car is not driving and the bay is not cleared;
            // either condition puts it back to 0. A gap of 0.05 or less counts as standing still.
            idleSeconds_ = driving || (dest && dest->isLevelCleared) ? 0.0f : idleSeconds_ + dt;
            if (idleSeconds_ > 4.0f) {
                outcome_ = Outcome::Failed;
                step_ = Step::Done;
            }
            break;
        }
        case Step::Done:
            break;
    }
}

void DrawlineBot::Stop() {
    // holding_ guards against a second pointer-up after the Release step has already sent one.
    if (holding_) Input::InjectPointerUp(kPointer);
    holding_ = false;
}

namespace {
// Initialising this constant performs the registration, so no other code has to call it. The
// factory returns null when the scene lacks the objects CanPlay looks for.
[[maybe_unused]] const bool kRegistered = [] {
    engine::LevelBots::Register("drawline", []() -> std::unique_ptr<engine::LevelBot> {
        if (!DrawlineBot::CanPlay()) return nullptr;
        return std::make_unique<DrawlineBot>();
    });
    return true;
}();
}  // namespace

}  // namespace game
