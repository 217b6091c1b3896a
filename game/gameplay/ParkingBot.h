#pragma once
#include <memory>

#include "engine/core/LevelBot.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace vehicle {
class CarController;
}

namespace game {

class ParkingLevel;

// Drives a parking level along its designer route, through the player's own controls: the
// pad's steering and pedal axes, the gear key, and in One Touch Parking a finger held on the
// one pedal. It steers toward each waypoint in turn, holds a parking pace, and stops before
// every gear change.
class ParkingBot : public engine::LevelBot {
public:
    // Null unless the live scene is a parking level with a readable route.
    static std::unique_ptr<engine::LevelBot> ForLiveScene();

    void Tick(float dt) override;
    Outcome outcome() const override;
    void Stop() override;

private:
    void Drive(float steer, float pedal);
    void Pedal(float pedal);
    engine::Ref<ParkingLevel> level_;
    size_t step_ = 0;
    int gearPress_ = 0;  // frames left of a gear key press
    bool pointerDown_ = false;
    bool oneTouch_ = false;
    float settle_ = 0.0f;  // seconds since the HUD came up (its controls slide in)
};

}  // namespace game
