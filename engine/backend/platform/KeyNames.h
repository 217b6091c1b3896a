#pragma once
#include <string>

namespace engine {

// The engine's key names ("a", "space", "left shift", "f1") for SDL key codes, so game code and
// console scripts say the same thing a player presses.
class KeyNames {
public:
    // Empty for keys the game has no name for (media keys and the like).
    static std::string FromSdl(int sdlKeycode);
};

}  // namespace engine
