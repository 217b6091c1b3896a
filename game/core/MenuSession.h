#pragma once
#include <string>

namespace game {

// What the mode menu flow carries from the menu into a gameplay scene and back: process-wide
// values that every scene load keeps and a fresh process starts over. The main menu
// (`MainMenuUpdated`) derives from this and registers them as its class-wide fields, so they
// read as `MainMenuUpdated::modeName` in code, scene checks and the console.
struct MenuSession {
    // The chosen mode, one of the mode table's names; written only by mode selection.
    static inline std::string modeName;
    // The chosen level, 0-based within the mode.
    static inline int LevelNum = 0;
    // The vehicle driven in the driving and parking modes; 0 on every menu set-up.
    static inline int currentVehicle = 0;
    // Set by the menu's free-cash button before it asks for a rewarded ad; the reward clears it.
    static inline bool FreeCash = false;
    // True once the launching loading screen has run in this process; never cleared.
    static inline bool isGameLaunched = false;
};

}  // namespace game
