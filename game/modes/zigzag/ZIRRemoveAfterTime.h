#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Removes its object after `removeAfter` seconds of game time (effects, debris).
class ZIRRemoveAfterTime : public engine::Behaviour {
public:
    float removeAfter = 1.0f;
    void Update() override;
};

}  // namespace game
