#pragma once
#include <string>

#include "tests/support/ScriptRun.h"

// A script from the "Menu" scene, the way a player starts the game.
using MenuRun = ScriptRun;
inline MenuRun RunMenuScript(const std::string& script, const std::string& extraArgs = "") {
    return RunConsoleScript(script, extraArgs, true);
}

// From a fresh start to the main menu the way a player gets there: the launching screen, the
// welcome button, the drive button; the daily prize panel that pops up once is closed.
inline const char* kToMainMenu = R"S(advance 4.1
tap "Canvas/WelcomeScreen/WelcomeBtn"
advance 7
tap "Canvas/StarterPanel/DriveBtn"
advance 2
call DailyRewards.Close
frames 2
)S";
