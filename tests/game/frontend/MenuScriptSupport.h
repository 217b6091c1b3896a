#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// One row of a table of menu scripts: what it shows, its lines, and how many expects it holds
// (all of them must pass, so a row whose script stops early fails too).
struct MenuCase {
    const char* name;
    std::string steps;
    int expects;
};

// Runs each row's steps after `prefix` (the same lines for every row).
inline void ExpectMenuCasesPass(const std::vector<MenuCase>& cases,
                                const std::string& prefix = "") {
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun r = RunMenuScript(prefix + c.steps);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(std::to_string(c.expects) + " passed, 0 failed"), std::string::npos)
            << r.out;
    }
}
