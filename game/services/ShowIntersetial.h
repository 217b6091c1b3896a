#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// On a screen that earns an interstitial each time it appears.
class ShowIntersetial : public engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace game
