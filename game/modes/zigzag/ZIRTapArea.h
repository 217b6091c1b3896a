#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Call.h"

namespace game {

// A screen area that acts the moment a finger or the mouse comes down on it (a button waits
// for the release, which is too late for a turn).
class ZIRTapArea : public engine::Behaviour {
public:
    std::vector<engine::Call> onPress;
    void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace game
