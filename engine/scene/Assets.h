#pragma once
#include <string>

namespace engine {

// Where the game's text assets live: CURBSIDE_ASSETS at build time, overridable for installs.
class Assets {
public:
    static const std::string& Root();
    static void SetRoot(const std::string& root);
    static std::string Path(const std::string& relative) { return Root() + "/" + relative; }
};

}  // namespace engine
