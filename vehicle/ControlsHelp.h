#pragma once
#include <string>

namespace vehicle {

// The driving control map as players read it, built from KeyMap and the gamepad layout so the
// pause screen can never disagree with the code.
struct ControlsHelp {
    // Lines of "Action: keys / pad" in the README's order.
    static std::string Text();
};

}  // namespace vehicle
