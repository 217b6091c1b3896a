#pragma once

namespace vehicle {

// The driving actions, by the ids code reads (Input::GetAction) and bots inject. Their default
// keys and gamepad buttons are defined once in KeyMap.cpp (README "How to play" shows them);
// the player may move them in the settings. Throttle, brake and steering also come from the
// gamepad's "Vertical" and "Horizontal" axes.
struct KeyMap {
    static constexpr const char* kThrottle = "throttle";
    static constexpr const char* kBrake = "brake";
    static constexpr const char* kSteerLeft = "steer left";
    static constexpr const char* kSteerRight = "steer right";
    static constexpr const char* kHandbrake = "handbrake";
    static constexpr const char* kEngine = "engine";
    static constexpr const char* kIndicatorLeft = "indicator left";
    static constexpr const char* kIndicatorRight = "indicator right";
    static constexpr const char* kHazards = "hazards";
    static constexpr const char* kHeadlights = "headlights";
    static constexpr const char* kGear = "gear";
    static constexpr const char* kHorn = "horn";
    static constexpr const char* kCamera = "camera";
    static constexpr const char* kReset = "reset";
    static constexpr const char* kPause = "pause";  // the game's pause screen listens for it

    // Puts the actions into engine::KeyBindings (once; also done when the program starts).
    static void Define();
};

}  // namespace vehicle
