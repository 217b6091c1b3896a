#pragma once
#include "engine/core/LevelBot.h"

namespace game {

// Plays the runner as a player would, with the "Submit" button only: it looks along the road
// ahead of the car and presses when the road is about to end there, early enough for the car's
// swing to bring it onto the new leg's middle.
class ZIRBot : public engine::LevelBot {
public:
    void Tick(float dt) override;
    Outcome outcome() const override { return outcome_; }
    void Stop() override;

private:
    Outcome outcome_ = Outcome::Playing;
    bool held_ = false;
    bool turning_ = false;  // pressed, and the car has not yet swung onto its new heading
};

}  // namespace game
