#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace vehicle {

// The HUD's tell-tales for a car: the two indicators (blinking with the car's own lamps), the
// headlights and the engine, each a UI image coloured lit or dim.
class DashboardLamps : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> car;
    // Where a scene swaps cars (the parking levels turn on one of the garage's): with no `car`,
    // the lamps follow this chase camera's target.
    engine::Ref<engine::GameObject> chaseCamera;
    engine::Ref<engine::GameObject> leftLamp, rightLamp, headLamp, engineLamp;
    engine::Color indicatorColor{1.0f, 0.72f, 0.15f, 1.0f};
    engine::Color headColor{0.55f, 0.8f, 1.0f, 1.0f};
    engine::Color engineOnColor{0.32f, 0.72f, 0.53f, 1.0f};
    engine::Color engineOffColor{0.88f, 0.25f, 0.3f, 1.0f};
    engine::Color dimColor{1.0f, 1.0f, 1.0f, 0.22f};

    // ---- runtime only: what the lamps show this frame
    bool leftOn = false, rightOn = false, headOn = false, engineOn = false;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace vehicle
