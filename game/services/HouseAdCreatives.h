#pragma once
#include <vector>

#include "sdk/ads/HouseCreative.h"

namespace game {

// What the house ads advertise: the game's other modes and the cars waiting in the garage.
std::vector<sdk::HouseCreative> HouseAdCreatives();

}  // namespace game
