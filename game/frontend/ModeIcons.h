#pragma once
#include <string>
#include <vector>

namespace game {

// One icon per mode card, painted by code: an L plate for the driving school, a P sign, a car
// reversing into a bay, a pedal under a finger, a drawn line, a jammed lot, a zigzag road.
class ModeIcons {
public:
    // Sprite names in the order of the mode cards.
    static const std::vector<std::string>& Names();
    // Adds them to the sprite library once.
    static void Register();
};

}  // namespace game
