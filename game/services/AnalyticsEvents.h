/*
 * Holds the design-event identifiers as compile-time strings, with one helper that completes the
 * level prefixes. The parking and driving modes each have a launch event and prefixes for level
 * launch, replay and completion; Basic, Advanced and One Touch also have one for failure. A sender
 * hands a prefix and a 0-based level index to Level, which appends the number. The zigzag strings
 * stand outside this scheme and carry no level number.
 */
#pragma once
#include <string>

namespace game {

// Every design-event identifier the game sends. They are an external interface: the spellings
// and the trailing spaces are exactly what the dashboards key on, typos included. Prefixes end
// where the 1-based level number is appended.
namespace events {
inline constexpr const char* GameLaunched = "Game Launched";
inline constexpr const char* ControlsSteering = "Controls Steering  ";
inline constexpr const char* ControlsTilt = "Controls Tilt  ";
inline constexpr const char* ControlsArrows = "Controls Arrows  ";
inline constexpr const char* RewardClaimed = "Reward Claimed  ";  // + prize index
inline constexpr const char* CustomEventTry = "Custom Event Try";

inline constexpr const char* DSLaunched = "Driving School Mode Launched";
// The run of spaces after the colon differs between prefixes: four here, three for the replay, two
// for the completion. Level adds no separator of its own, so these spaces end up in the identifier
// as typed.
inline constexpr const char* DSLevelLaunched = "Driving School Mode Level Launched :    ";
inline constexpr const char* DSLevelReplay = "Driving School Mode Level Replay :   ";
inline constexpr const char* DSLevelCompleted = "Driving School Mode Level Completed :  ";

inline constexpr const char* BPLaunched = "Basic Parking Mode Launched";
inline constexpr const char* BPLevelLaunched = "Basic Parking Mode Level Launched :   ";
inline constexpr const char* BPLevelReplay = "Basic Parking Mode Level Replay :   ";
inline constexpr const char* BPLevelFailed = "Basic Parking Mode Level Failed :   ";
inline constexpr const char* BPLevelCompleted = "Basic Parking Mode Level Completed :  ";

inline constexpr const char* APLaunched = "Advanced Parking Mode Launched";
inline constexpr const char* APLevelLaunched = "Advanced Parking Mode Level Launched :    ";
inline constexpr const char* APLevelReplay = "Advanced Parking Mode Level Replay :    ";
inline constexpr const char* APLevelFailed = "Advanced Parking Mode Level Failed :   ";
// This prefix is spelled unlike its four siblings, so a query for the whole Advanced family has to
// name both spellings.
inline constexpr const char* APLevelCompleted = "Advabced Parking Mode Level Completed :  ";

inline constexpr const char* OTLaunched = "One Touch Parking Mode Launched";
inline constexpr const char* OTLevelLaunched = "One Touch Parking Mode Level Launched :    ";
inline constexpr const char* OTLevelReplay = "One Touch Parking Mode Level Replay :   ";
inline constexpr const char* OTLevelFailed = "One Touch Parking Mode Level Failed :   ";
inline constexpr const char* OTLevelCompleted = "One Touch Parking Mode Level Completed :  ";

inline constexpr const char* DPLaunched = "Drawline Parking Mode Launched";
// The launch and replay prefixes share one spelling, the mode launch and completion another; all
// four must stay as they are to keep their history together.
inline constexpr const char* DPLevelLaunched = "Drwaline Parking Mode Level Launched :  ";
inline constexpr const char* DPLevelReplay = "Drwaline Parking Mode Level Replay : ";
inline constexpr const char* DPLevelCompleted = "Drawline Parking Mode Level Completed :  ";

inline constexpr const char* EPLaunched = "Parking Escape Mode Launched";
inline constexpr const char* EPLevelLaunched = "Parking Escape Mode Level Launched :   ";
inline constexpr const char* EPLevelReplay = "Parking Escape Mode Level Replay :   ";
inline constexpr const char* EPLevelCompleted = "Escape Parking Mode Level Completed :  ";

inline constexpr const char* ZigzagLaunched = "Zig Zag Runner Mode Launched";
inline constexpr const char* ZigzagFailed = "Zig Zag Runner Mode Level Failed  ";
// The distance travels as the event's value and not in its name, so all runs fall under one
// identifier.
inline constexpr const char* ZigzagDistance = "Zig Zag Runner Distance Covered";  // with a float
inline constexpr const char* ZigzagReplay = "Zig Zag Runner Mode Level Replay  ";

// A prefix followed by the 1-based number of the 0-based level index.
inline std::string Level(const char* prefix, int levelIndex) {
    // Index 0 with BPLevelFailed gives "Basic Parking Mode Level Failed :   1". The index is not
    // range-checked, and the prefix must not be null.
    return prefix + std::to_string(levelIndex + 1);
}
}  // namespace events

}  // namespace game
