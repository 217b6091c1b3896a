/*
 * Plays an escape level by itself through injected touches, so its moves go through the same press
 * and swipe handling as a player's. Tick is a state machine: after the intro it solves the lot
 * from its live state, presses the first car of the solution, swipes over several frames, releases
 * and waits for the lot to settle. It then plans afresh from where the cars really stand, until
 * the solver's win condition holds and the level reports completion.
 */
#include "game/modes/escape/EscapeBot.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/modes/escape/CarEscape.h"
#include "game/modes/escape/CarEscapeLevelAnimator.h"
#include "game/modes/escape/CarEscapeLevelComplete.h"
#include "game/modes/escape/EscapeMoveHistory.h"

namespace game {

using engine::Input;

namespace {
constexpr int kPointer = 0;
constexpr float kSettleSeconds = 0.15f;
constexpr float kGiveUpSeconds = 20.0f;  // one move or the win taking this long has gone wrong
// Runs during static initialisation, so the bot is registered without anyone calling into this
// code.
[[maybe_unused]] const bool registered = [] {
    engine::LevelBots::Register("escape", [] { return EscapeBot::ForLiveScene(); });
    return true;
}();
}  // namespace

std::unique_ptr<engine::LevelBot> EscapeBot::ForLiveScene() {
    if (!EscapeMoveHistory::instance.get()) return nullptr;
    return std::make_unique<EscapeBot>();
}

void EscapeBot::Stop() {
    // Lifts a finger left down in mid-swipe; otherwise the game would go on seeing a touch.
    if (down_) Input::InjectPointerUp(kPointer);
    down_ = false;
}

void EscapeBot::Tick(float dt) {
    EscapeMoveHistory* h = EscapeMoveHistory::instance.get();
    if (!h || outcome_ != Outcome::Playing) return;
    if (CarEscapeLevelComplete::carEscapeCompleted) {
        outcome_ = Outcome::Won;
        return;
    }
    // Set back to zero after the intro, each release and each settling, so the limit covers one
    // step and not the whole level.
    waited_ += dt;
    if (waited_ > kGiveUpSeconds) {
        outcome_ = Outcome::Failed;
        return;
    }
    switch (phase_) {
        case Phase::Intro:
            if (CarEscapeLevelAnimator::throwRay && h->Settled())
                phase_ = Phase::Plan, waited_ = 0.0f;
            break;
        case Phase::Plan: {
            EscapeSolution s = EscapeSolver::Solve(h->lot(), h->LiveState());
            CarEscape* car = s.solved && !s.moves.empty() ? h->carAt(s.moves.front().car) : nullptr;
            engine::Camera* cam = engine::Camera::main();
            if (!car || !cam) {
                outcome_ = Outcome::Failed;
                return;
            }
            move_ = s.moves.front();
            glm::vec3 screen = cam->WorldToScreenPoint(car->car->transform()->position());
            press_ = {screen.x, screen.y};
            // Screen right or up drives forward; cars along z take an up or down swipe.
            bool alongX = h->lot().cars()[move_.car].alongX;
            dir_ = alongX ? glm::vec2(move_.forward ? 1.0f : -1.0f, 0.0f)
                          : glm::vec2(0.0f, move_.forward ? 1.0f : -1.0f);
            Input::InjectPointerDown(kPointer, press_);
            down_ = true;
            frame_ = 0;
            phase_ = Phase::Swipe;
            break;
        }
        case Phase::Swipe:
            ++frame_;
            // The offset grows evenly with frame_ and reaches exactly kSwipePixels on the last
            // frame; the car reacts once it passes its swipeRange.
            Input::InjectPointerMove(kPointer,
                                     press_ + dir_ * (kSwipePixels * frame_ / kSwipeFrames));
            if (frame_ >= kSwipeFrames) phase_ = Phase::Release;
            break;
        case Phase::Release:
            Input::InjectPointerUp(kPointer);
            down_ = false;
            ++movesMade_;
            frame_ = 0;
            waited_ = 0.0f;
            phase_ = Phase::Settle;
            break;
        case Phase::Settle:
            // The drive starts a frame after the swipe is seen; give it a moment, then wait.
            if (++frame_ < 3 || !h->Settled()) break;
            // Counted from the release, which zeroed waited_, so the lot must be settled and at
            // least 0.15 seconds must have passed.
            if (waited_ < kSettleSeconds) break;
            waited_ = 0.0f;
            phase_ = EscapeSolver::Won(h->lot(), h->LiveState()) ? Phase::Leaving : Phase::Plan;
            break;
        case Phase::Press:
        // Nothing is left to press: the checks at the top of Tick end this phase, as a win once
        // carEscapeCompleted is set or as a failure after 20 seconds.
        case Phase::Leaving:
            break;
    }
}

}  // namespace game
