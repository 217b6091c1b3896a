#pragma once
#include <string>

namespace engine {

// The player's folders, after the XDG base directories: saves in data, settings in config,
// logs in state, screenshots in pictures. Each ends in the game's own folder (but pictures).
class Paths {
public:
    static std::string DataDir();
    static std::string ConfigDir();
    static std::string StateDir();
    static std::string PicturesDir();
};

}  // namespace engine
