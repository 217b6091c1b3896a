/*
 * Builds the fixed list of house ads afresh on each call, so a caller may change its copy.
 */
#include "game/services/HouseAdCreatives.h"

namespace game {

std::vector<sdk::HouseCreative> HouseAdCreatives() {
    using engine::Color;
    // The prices and mode names are plain text with no link to the garage or the modes; a change
    // there has to be repeated here.
    return {
        {"Drawline Parking", "Draw the path. The car follows.", "Play", Color(0.16f, 0.5f, 0.34f)},
        {"Escape Parking", "Tap the jammed cars out of the lot.", "Car", Color(0.72f, 0.3f, 0.18f)},
        {"Zigzag Runner", "One tap, one turn. How far can you go?", "ArrowRight",
         Color(0.46f, 0.2f, 0.62f)},
        {"Driving School", "Belt up, indicate, and earn your licence.", "Trophy",
         Color(0.12f, 0.36f, 0.72f)},
        {"New in the garage", "The sports coupe: 2000 coins.", "Car", Color(0.78f, 0.12f, 0.2f)},
        {"Pick up a pickup", "Big wheels for tight bays. In the garage now.", "Cart",
         Color(0.3f, 0.36f, 0.42f)},
    };
}

}  // namespace game
