/*
 * Plays a parking level by following the route stored in its data. Each Tick reads the car's pose
 * and speed, handles the current route step and feeds the result into the input layer as axes, a
 * gear key or a finger on the pedal, so the car is driven through the same controls as a player's.
 * A gear step ends when the car reports the wanted direction, a drive step when its waypoint is
 * reached or passed.
 */
#include "game/gameplay/ParkingBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MenuSession.h"
#include "game/gameplay/CutSceneHandler.h"
#include "game/gameplay/LevelManagerUpdated.h"
#include "game/gameplay/ParkingLevel.h"
#include "game/gameplay/ParkingModes.h"
#include "game/gameplay/UiManager.h"
#include "game/world/DestinationTrigger.h"
#include "vehicle/CarController.h"
#include "vehicle/KeyMap.h"

namespace game {

using engine::Input;

namespace {

constexpr float kForwardPace = 15.0f;  // km/h, on the straight
constexpr float kReversePace = 6.0f;
constexpr float kReach = 1.3f;  // metres from a waypoint that count as there

// Evaluated during static initialisation, so the factory is registered without an explicit call.
const bool registered = [] {
    engine::LevelBots::Register("parking", [] { return ParkingBot::ForLiveScene(); });
    return true;
}();

vehicle::CarController* PlayerCar() {
    auto* lm = LevelManagerUpdated::instance.get();
    auto* t = lm ? lm->playerCar.get() : nullptr;
    return t ? t->gameObject()->GetComponent<vehicle::CarController>() : nullptr;
}

}  // namespace

std::unique_ptr<engine::LevelBot> ParkingBot::ForLiveScene() {
    (void)registered;
    // No bot without a car and a level that has a route; the null result says this scene is not
    // one it can play.
    if (!LevelManagerUpdated::instance || !PlayerCar()) return nullptr;
    for (ParkingLevel* l : engine::GameObject::FindObjectsOfType<ParkingLevel>())
        if (l->data() && !l->data()->route.empty()) {
            auto bot = std::make_unique<ParkingBot>();
            bot->level_ = l;
            bot->oneTouch_ = MenuSession::modeName == modes::kOneTouch;
            return bot;
        }
    return nullptr;
}

engine::LevelBot::Outcome ParkingBot::outcome() const {
    // A completed destination is looked for first, so a win outranks a failure panel that is also
    // up.
    for (DestinationTrigger* d : engine::GameObject::FindObjectsOfType<DestinationTrigger>())
        if (d->completed) return Outcome::Won;
    if (UiManager* ui = UiManager::instance.get())
        if (auto* p = ui->failedPanel.get(); p && p->activeSelf()) return Outcome::Failed;
    return Outcome::Playing;
}

void ParkingBot::Pedal(float pedal) {
    if (!oneTouch_) {
        Input::InjectAxis("Vertical", std::clamp(pedal, -1.0f, 1.0f));
        return;
    }
    // One touch: a finger on the pedal drives, lifting it brakes.
    bool want = pedal > 0.05f;
    // Only changes are sent, so a held finger is not pressed anew on each tick.
    if (want == pointerDown_) return;
    UiManager* ui = UiManager::instance.get();
    auto* go = ui ? ui->oneTouchPedal.get() : nullptr;
    auto* rt = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    // Leaves pointerDown_ as it was, so the press is tried again next tick if the pedal is not
    // there yet.
    if (!rt) return;
    if (want)
        Input::InjectPointerDown(0, rt->GetWorldRect().center());
    else
        Input::InjectPointerUp(0);
    pointerDown_ = want;
}

void ParkingBot::Drive(float steer, float pedal) {
    Input::InjectAxis("Horizontal", std::clamp(steer, -1.0f, 1.0f));
    Pedal(pedal);
}

void ParkingBot::Tick(float dt) {
    // The gear key stays down until the second tick after the press; no driving happens meanwhile,
    // and the direction is checked again afterwards.
    if (gearPress_ > 0) {
        if (--gearPress_ == 0) Input::InjectAction(vehicle::KeyMap::kGear, false);
        return;
    }
    vehicle::CarController* car = PlayerCar();
    ParkingLevel* level = level_.get();
    auto* cut = engine::GameObject::FindObjectOfType<CutSceneHandler>();
    if (!car || !level || !level->data() || outcome() != Outcome::Playing) {
        Stop();
        return;
    }
    if (cut && !cut->gameplayStarted) return;  // the player waits for the HUD too
    if ((settle_ += dt) < 0.8f) return;
    const auto& route = level->data()->route;
    // A route ending in a gear change runs one past the end; it then stays on its last step.
    // ForLiveScene takes only non-empty routes, so size() - 1 does not wrap.
    if (step_ >= route.size()) step_ = route.size() - 1;
    const RouteStep& s = route[step_];
    float speed = car->forwardSpeed();

    if (s.kind != RouteStep::Kind::Drive) {
        bool wantReverse = s.kind == RouteStep::Kind::Reverse;
        if (car->reversing() == wantReverse) {
            ++step_;
            return;
        }
        // The gear is pressed only once the car has nearly stopped; until then the wheels are
        // straight and the brake is full.
        if (std::abs(speed) > 0.5f) {
            Drive(0.0f, -1.0f);
            return;
        }
        Drive(0.0f, 0.0f);
        Input::InjectAction(vehicle::KeyMap::kGear, true);
        gearPress_ = 2;
        return;
    }

    engine::Transform* t = car->transform();
    engine::Transform* lt = level->transform();
    // Waypoints are flat points in the level's own frame: their y becomes z before the change to
    // world space.
    glm::vec3 target = lt->TransformPoint(glm::vec3(s.to.x, 0.0f, s.to.y));
    glm::vec3 d = target - t->position();
    d.y = 0.0f;
    glm::vec3 fwd = t->rotation() * glm::vec3(0, 0, 1), right = t->rotation() * glm::vec3(1, 0, 0);
    float ahead = glm::dot(d, fwd), lateral = glm::dot(d, right), dist = glm::length(d);
    bool reverse = car->reversing();
    bool last = step_ + 1 >= route.size();
    // When a gear change follows this waypoint, the car has to arrive slowly.
    bool stopAfter = !last && route[step_ + 1].kind != RouteStep::Kind::Drive;

    // Backing up, the target lies behind and ahead is negative, so the sign that means passed is
    // reversed.
    bool passed = reverse ? ahead > 0.0f : ahead < 0.0f;
    // Passing counts only within 2.5 m to the side, so a waypoint missed by more is still steered
    // for. The last one is not ticked off: the bot keeps aiming at it until the outcome changes.
    if (!last && (dist < kReach || (passed && std::abs(lateral) < 2.5f))) {
        ++step_;
        return;
    }
    // Measured from the direction of travel, so a point straight behind a reversing car gives
    // zero.
    float err = reverse ? std::atan2(lateral, -ahead) : std::atan2(lateral, ahead);
    // With a maximum steering angle of 35 degrees, an error of 25 already asks for full lock;
    // Drive clamps anything beyond.
    float steer = err / glm::radians(car->maxSteerAngle) * 1.4f;

    // Slower through turns: the sharper the heading error, the closer to walking pace.
    float pace = reverse ? kReversePace : std::max(4.0f, kForwardPace - std::abs(err) * 14.0f);
    // The limit shrinks with the distance: 8 km/h at 5 m, 3.2 at 1 m.
    if (stopAfter) pace = std::min(pace, 2.0f + dist * 1.2f);
    float v = std::abs(speed);
    // More gas the further below the pace: 1 km/h short gives 0.4, and 4 or more hits the 0.8 cap.
    // Up to 2 above it the car coasts, which avoids switching between gas and brake.
    float pedal = v < pace ? std::clamp(0.25f + (pace - v) * 0.15f, 0.0f, 0.8f)
                           : (v > pace + 2.0f ? -0.5f : 0.0f);
    // Rolling the wrong way (after a gear change): brake first.
    if ((reverse && speed > 0.8f) || (!reverse && speed < -0.8f)) pedal = -0.8f;
    Drive(steer, pedal);
}

// Lets go of everything the bot may be holding, or the injected finger or gear key would stay
// pressed after the level ends. Calling it repeatedly does no harm, as both are released only if
// held.
void ParkingBot::Stop() {
    Input::InjectAxis("Horizontal", 0.0f);
    Input::InjectAxis("Vertical", 0.0f);
    if (gearPress_ > 0) Input::InjectAction(vehicle::KeyMap::kGear, false);
    gearPress_ = 0;
    if (pointerDown_) Input::InjectPointerUp(0);
    pointerDown_ = false;
}

}  // namespace game
