/*
 * Registers the driving actions with the engine's key bindings under the ids in KeyMap, each with
 * its label, default keys and gamepad controls. Registration runs by itself during static
 * initialisation.
 */
#include "vehicle/KeyMap.h"

#include "engine/input/KeyBindings.h"

namespace vehicle {

// Both steering actions name the left stick, and the trailing -1 and 1 tell its two directions
// apart.
void KeyMap::Define() {
    // In the order the settings list and the controls help show them.
    engine::KeyBindings::Define({
        {kThrottle, "Throttle", {"up", "w"}, "", "right trigger"},
        {kBrake, "Brake", {"down", "s"}, "", "left trigger"},
        {kSteerLeft, "Steer left", {"left", "a"}, "", "left stick", -1},
        {kSteerRight, "Steer right", {"right", "d"}, "", "left stick", 1},
        {kHandbrake, "Handbrake", {"space"}, "x", ""},
        {kEngine, "Engine on / off", {"i"}, "back", ""},
        {kIndicatorLeft, "Left indicator", {"q"}, "lb", ""},
        {kIndicatorRight, "Right indicator", {"e"}, "rb", ""},
        {kHazards, "Hazard lights", {"x"}, "", ""},
        {kHeadlights, "Headlights", {"l"}, "", ""},
        {kGear, "Gear forward / reverse", {"r"}, "y", ""},
        {kHorn, "Horn", {"h"}, "ls", ""},
        {kCamera, "Camera view", {"c"}, "rs", ""},
        {kReset, "Reset the car", {"backspace"}, "back hold", ""},
        {kPause, "Pause", {"escape"}, "start", ""},
    });
}

namespace {
// The comma expression calls Define for its effect and then yields true, which gives the constant
// a value to hold.
[[maybe_unused]] const bool kDefined = (KeyMap::Define(), true);
}

}  // namespace vehicle
