#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Shows the saved coin balance in the Text on its object. Coins change from several places
// (purchases, the free-cash video, the daily prize), so it follows the saved value itself.
class CoinBalance : public engine::Behaviour {
public:
    void Update() override;

private:
    int shown_ = -1;
    bool written_ = false;
};

}  // namespace game
