#pragma once

namespace vehicle {

// The one keyboard map of the driving controls (README "How to play" shows the same). Throttle,
// brake and steering also come from the "Vertical" and "Horizontal" axes, which a gamepad feeds.
struct KeyMap {
    static constexpr const char* kThrottle[] = {"up", "w"};
    static constexpr const char* kBrake[] = {"down", "s"};
    static constexpr const char* kSteerLeft[] = {"left", "a"};
    static constexpr const char* kSteerRight[] = {"right", "d"};
    static constexpr const char* kHandbrake = "space";
    static constexpr const char* kEngine = "i";
    static constexpr const char* kIndicatorLeft = "q";
    static constexpr const char* kIndicatorRight = "e";
    static constexpr const char* kHazards = "x";
    static constexpr const char* kHeadlights = "l";
    static constexpr const char* kGear = "r";
    static constexpr const char* kHorn = "h";
    static constexpr const char* kCamera = "c";
    static constexpr const char* kReset = "backspace";
    static constexpr const char* kPause = "escape";  // the game's pause screen listens for it
};

}  // namespace vehicle
