#include "vehicle/ControlsHelp.h"

#include <cctype>

#include "vehicle/KeyMap.h"

namespace vehicle {
namespace {
std::string Key(const char* k) {
    std::string s = k;
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}
std::string Pair(const char* const (&keys)[2]) { return Key(keys[0]) + " / " + Key(keys[1]); }
}  // namespace

std::string ControlsHelp::Text() {
    struct Row {
        std::string action, keys, pad;
    };
    const Row rows[] = {
        {"Throttle", Pair(KeyMap::kThrottle), "right trigger"},
        {"Brake", Pair(KeyMap::kBrake), "left trigger"},
        {"Steer",
         Key(KeyMap::kSteerLeft[0]) + ", " + Key(KeyMap::kSteerRight[0]) + " / " +
             Key(KeyMap::kSteerLeft[1]) + ", " + Key(KeyMap::kSteerRight[1]),
         "left stick"},
        {"Handbrake", Key(KeyMap::kHandbrake), "X"},
        {"Engine on / off", Key(KeyMap::kEngine), "tap Back"},
        {"Indicators", Key(KeyMap::kIndicatorLeft) + " / " + Key(KeyMap::kIndicatorRight),
         "LB / RB"},
        {"Hazards, headlights", Key(KeyMap::kHazards) + ", " + Key(KeyMap::kHeadlights), "-"},
        {"Gear forward / reverse", Key(KeyMap::kGear), "Y"},
        {"Horn", Key(KeyMap::kHorn), "left stick click"},
        {"Camera view", Key(KeyMap::kCamera), "right stick click"},
        {"Reset the car", Key(KeyMap::kReset), "hold Back"},
        {"Pause", Key(KeyMap::kPause), "Start"},
    };
    std::string out;
    for (const Row& r : rows) out += r.action + ":  " + r.keys + "   (pad: " + r.pad + ")\n";
    return out;
}

}  // namespace vehicle
