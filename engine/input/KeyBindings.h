#pragma once
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

// One thing the player does (throttle, gear, pause...), with the keys and the gamepad button
// that do it out of the box. The layer that reads an action defines it; the player may move
// it to other keys and another button.
struct InputAction {
    std::string id;                 // what code reads and injects: "throttle"
    std::string label;              // what the settings list shows: "Throttle"
    std::vector<std::string> keys;  // default keys, at most KeyBindings::kKeySlots
    std::string pad;                // default gamepad button ("x", "start"...), "" none
    // What the pad does for it beyond a button ("right trigger"); shown, not remappable.
    std::string padAxis;
    // Machines without an accelerometer lean a stand-in device while the action is held:
    // -1 to the left, +1 to the right, 0 not at all. Steering by tilt then follows the keys
    // the player chose for steering, not fixed ones.
    int lean = 0;
};

// The player's keys and gamepad buttons for each action. Every key and button does at most one
// action, so a new binding that is taken swaps with its old owner instead of doing two things.
// Input::GetAction reads through this table; bots inject actions, so what they press keeps its
// meaning whatever the player chose.
class KeyBindings {
public:
    static constexpr int kKeySlots = 2;

    // Appends actions (an id defined twice keeps the first); their defaults become bound.
    static void Define(const std::vector<InputAction>& actions);
    static const std::vector<InputAction>& Actions();
    static const InputAction* Find(const std::string& id);

    // The key in `slot` (0 or 1), "" when empty or unknown.
    static std::string Key(const std::string& id, int slot);
    static std::string Pad(const std::string& id);
    // The action a key or pad button does, "" when none.
    static std::string ActionOfKey(const std::string& key);
    static std::string ActionOfPad(const std::string& button);

    enum class Outcome { Bound, Swapped, Refused, Unchanged };
    struct Result {
        Outcome outcome = Outcome::Unchanged;
        std::string message;  // for the player: what changed, or why nothing did
    };
    // Binding something another action holds swaps the two: the other action gets what this
    // one had in that place. Keys the window or the menus keep (F-keys of the window,
    // Escape, Return, Tab) and unknown names are refused.
    static Result BindKey(const std::string& id, int slot, const std::string& key);
    static Result BindPad(const std::string& id, const std::string& button);
    static void ResetToDefaults();
    static bool AtDefaults();

    // Buttons a player can give to an action (A and B always submit and go back).
    static const std::vector<std::string>& PadButtons();
    static bool Reserved(const std::string& key);

    // {"throttle": {"keys": ["up", "w"], "pad": ""}, ...}: every action.
    static Value ToJson();
    // Takes what fits: unknown actions and bad names are skipped (with a line in `problems`),
    // a key or button claimed twice goes to the first; actions absent keep their defaults.
    static void FromJson(const Value& v, std::string* problems = nullptr);

    // "W", "Up", "Left shift", "Keypad 4"; "-" for none.
    static std::string KeyLabel(const std::string& key);
    // "X", "LB", "Start", "Hold Back"; "-" for none.
    static std::string PadLabel(const std::string& button);

    // Called after every change (the desktop settings save from it).
    static void SetChangedHandler(void (*handler)());
};

}  // namespace engine
