#include "vehicle/ControlsHelp.h"

#include "engine/input/KeyBindings.h"
#include "vehicle/KeyMap.h"

namespace vehicle {

using engine::KeyBindings;

namespace {
// "Up / W", or the one key there is.
std::string Keys(const std::string& id) {
    std::string out;
    for (int slot = 0; slot < KeyBindings::kKeySlots; ++slot) {
        const std::string k = KeyBindings::Key(id, slot);
        if (k.empty()) continue;
        out += (out.empty() ? "" : " / ") + KeyBindings::KeyLabel(k);
    }
    return out.empty() ? "-" : out;
}
std::string Pad(const engine::InputAction& a) {
    const std::string button = KeyBindings::Pad(a.id);
    if (button.empty()) return a.padAxis.empty() ? "-" : a.padAxis;
    const std::string label = KeyBindings::PadLabel(button);
    return a.padAxis.empty() ? label : a.padAxis + ", " + label;
}
}  // namespace

std::string ControlsHelp::Text() {
    KeyMap::Define();
    std::string out;
    for (const engine::InputAction& a : KeyBindings::Actions())
        out += a.label + ":  " + Keys(a.id) + "   (pad: " + Pad(a) + ")\n";
    return out;
}

}  // namespace vehicle
