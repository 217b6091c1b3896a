#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The single pedal of One Touch Parking: held, it presses the gas pedal `pedal`; let go, the
// UI manager brakes the car hard. Held, it sinks a little so the finger feels it took.
class OneTouchPedal : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pedal;  // the gas PedalButton it drives
    float pressedScale = 0.9f;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
};

}  // namespace game
