#pragma once
#include <string>

#include "engine/core/Value.h"
#include "game/modes/escape/EscapeLot.h"

namespace game {

// Turns a lot into scene data: the ground, walls and pillars, one movable car per letter, an
// exit zone with its path at every opening, the barrier on the player's road, the passing
// traffic and the intro. The tree's root, `kRoot`, comes inactive; the level manager turns it on.
class EscapeLevelBuilder {
public:
    static constexpr const char* kRoot = "Escape Lot";
    static engine::Value Build(const EscapeLot& lot);
    // Object names inside the tree, for the manager, the bot and tests.
    static std::string CarName(const EscapeCar& car);
    static std::string CarPath(const EscapeCar& car);
};

}  // namespace game
