/*
 * Plays a fixed driving routine by injecting actions instead of moving the car itself. Tick adds
 * up time and works out which actions should be down, and Hold passes on only the changes. Stop
 * lets go of whatever is still held.
 */
#include "vehicle/TestTrackBot.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "vehicle/CarController.h"
#include "vehicle/KeyMap.h"

namespace vehicle {

bool TestTrackBot::CanPlay() {
    if (engine::SceneManager::activeSceneName() != "TestTrack") return false;
    auto* car = engine::GameObject::Find("Car");
    return car && car->GetComponent<CarController>();
}

// The flags mirror what was last injected, so each press or release is sent once. The action must
// be one of the four driving ids, since any other name would use the flag for steering right.
void TestTrackBot::Hold(const char* action, bool down) {
    const std::string a = action;
    bool& held = a == KeyMap::kThrottle    ? w_
                 : a == KeyMap::kBrake     ? s_
                 : a == KeyMap::kSteerLeft ? left_
                                           : right_;
    if (held == down) return;
    held = down;
    engine::Input::InjectAction(action, down);
}

void TestTrackBot::Tick(float dt) {
    t_ += dt;
    // A timetable in seconds: throttle from 0.3 s, a lane change left and back at road speed,
    // off the throttle at 7 s and brake to a stop.
    Hold(KeyMap::kThrottle, t_ > 0.3f && t_ < 7.0f);
    // Four taps of 0.3 s run left, right, right, left. Left and right each total 0.6 s, so the
    // steering evens out by 5.6 s.
    Hold(KeyMap::kSteerLeft, (t_ > 3.5f && t_ < 3.8f) || (t_ > 5.3f && t_ < 5.6f));
    Hold(KeyMap::kSteerRight, (t_ > 4.3f && t_ < 4.6f) || (t_ > 4.8f && t_ < 5.1f));
    Hold(KeyMap::kBrake, t_ > 7.0f);
}

// Changes alone are sent, so without these releases the brake, held from 7 s on, would stay down
// after the bot ends.
void TestTrackBot::Stop() {
    Hold(KeyMap::kThrottle, false);
    Hold(KeyMap::kBrake, false);
    Hold(KeyMap::kSteerLeft, false);
    Hold(KeyMap::kSteerRight, false);
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::LevelBots::Register("testtrack", []() -> std::unique_ptr<engine::LevelBot> {
        // The check runs when a bot is asked for, not at registration, when no scene need be
        // loaded yet.
        if (!TestTrackBot::CanPlay()) return nullptr;
        return std::make_unique<TestTrackBot>();
    });
    return true;
}();
}  // namespace

}  // namespace vehicle
