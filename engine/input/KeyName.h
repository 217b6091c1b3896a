#pragma once
#include <string>

namespace engine {

// The names keys go by: SDL's key names in lower case ("left shift", "keypad 4", "f7"), plus the
// engine's short spellings ("enter" for the keypad's, "left cmd"). Matching ignores case.
struct KeyName {
    // `name` in the one spelling the engine keeps ("Up" -> "up").
    static std::string Normal(const std::string& name);
    // True for a name a keyboard can produce (any case).
    static bool Known(const std::string& name);
};

}  // namespace engine
