#pragma once
#include "engine/core/LevelBot.h"

namespace vehicle {

// Drives the test track for the demo (and F5 in the window) through the driving actions, as a
// player's keys would press them whatever keys the player chose: away
// down the long straight, a lane change each way, then a stop. It never wins or fails; the
// track has no goal.
class TestTrackBot : public engine::LevelBot {
public:
    // True when the live scene is the test track with its player's car.
    static bool CanPlay();

    void Tick(float dt) override;
    Outcome outcome() const override { return Outcome::Playing; }
    void Stop() override;

private:
    void Hold(const char* action, bool down);
    float t_ = 0.0f;
    bool w_ = false, s_ = false, left_ = false, right_ = false;
};

}  // namespace vehicle
