#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace sdk {

// One house ad: the game tells the network what it may advertise (its other modes, the cars
// of its garage); the network draws it as a card.
struct HouseCreative {
    std::string title;
    std::string line;
    std::string sprite = "Car";  // a sprite of the UI sprite library
    engine::Color color = engine::Color(0.12f, 0.36f, 0.72f, 1.0f);
};

}  // namespace sdk
