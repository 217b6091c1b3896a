#pragma once

namespace game {

// The menu's own icons (control choices, normal and highlighted), drawn by code like the rest.
class MenuSprites {
public:
    // Adds them to the sprite library once; later calls do nothing.
    static void Register();
};

}  // namespace game
