#pragma once
#include <string>

namespace vehicle {

// The driving control map as players read it, built from the player's bindings so the pause
// screen can never disagree with what the keys do.
struct ControlsHelp {
    // Lines of "Action: keys   (pad: ...)" in the settings list's order.
    static std::string Text();
};

}  // namespace vehicle
