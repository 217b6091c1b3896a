#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/modes/escape/EscapeLevelManager.h"
#include "game/modes/escape/EscapeSolver.h"
#include "tests/support/ScriptRun.h"

using namespace game;

namespace {

std::string LevelFile(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "escape/%02d", level);
    return name;
}

void ExpectPasses(const ScriptRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

}  // namespace

// Every level from a fresh save, played by the bot through the pointer only: won in the
// solver's par, saved by the progress rule, the completed event sent once, the panel showing
// the moves against par, and the session moved on to the next level (0 after the last).
class EscapeBotTable : public ::testing::TestWithParam<int> {};

TEST_P(EscapeBotTable, TheBotWinsInParFromAFreshSave) {
    const int level = GetParam();
    EscapeSolution best = EscapeSolver::Solve(EscapeLevelManager::ReadLot(LevelFile(level)));
    ASSERT_TRUE(best.solved);
    const std::string par = std::to_string(best.moves.size());
    const std::string n = std::to_string(level + 1);
    const std::string next = std::to_string((level + 1) % 20);
    std::string script = "set MainMenuUpdated::modeName \"Escape Parking\"\n";
    script += "set MainMenuUpdated::LevelNum " + std::to_string(level) + "\n";
    script += "scene \"Escape Parking\"\n";
    script += "expect EscapeLevelManager.par == " + par + "\n";
    script += "expect \"Canvas/Hud/Title\".text == \"ESCAPE PARKING   LEVEL " + n + "\"\n";
    script += "expect pref.int(\"EPLevelsUnlocked\") == 0\n";
    script += "bot play 60\n";
    script += "expect bot.result == \"won\"\n";
    script += "expect EscapeMoveHistory.moves == " + par + "\n";
    script += "expect pref.int(\"EPLevelsUnlocked\") == " + n + "\n";
    // A fresh save's unbroken run starts at level 0, so only winning that one extends it.
    script += level == 0 ? "expect pref.int(\"EPCompleted\") == 0\n"
                         : "expect pref.has(\"EPCompleted\") == false\n";
    script += "expect MainMenuUpdated::LevelNum == " + next + "\n";
    script += "expect events.count(\"Escape Parking Mode Level Completed :  " + n + "\") == 1\n";
    script += "expect \"Canvas/Complete\".active == true\n";
    script += "expect \"Canvas/Complete/NextBtn\".active == true\n";
    script += "expect \"Canvas/Complete/Result\".text == \"Moves " + par + " / par " + par +
              "  Perfect!\"\n";
    ScriptRun r = RunConsoleScript(script, "");
    ExpectPasses(r);
}

INSTANTIATE_TEST_SUITE_P(Levels, EscapeBotTable, ::testing::Range(0, 20));

// Progress beyond an unbroken run: winning level 6 with the run at level 3 raises the unlocked
// count but not the run; next then reloads with level 7.
TEST(EscapeProgressScript, AWinBeyondTheRunUnlocksButLeavesTheRun) {
    ScriptRun r = RunConsoleScript(R"S(pref set EPCompleted 2
pref set EPLevelsUnlocked 5
set MainMenuUpdated::modeName "Escape Parking"
set MainMenuUpdated::LevelNum 5
scene "Escape Parking"
bot play 60
expect bot.result == "won"
expect pref.int("EPCompleted") == 2
expect pref.int("EPLevelsUnlocked") == 6
expect MainMenuUpdated::LevelNum == 6
tap "Canvas/Complete/NextBtn"
advance 2
expect scene.name == "Escape Parking"
expect EscapeLevelManager.par > 0
expect "Canvas/Complete".active == false
expect "Canvas/Hud/Title".text == "ESCAPE PARKING   LEVEL 7"
expect events.count("Parking Escape Mode Level Launched :   7") == 1
)S",
                                   "");
    ExpectPasses(r);
}

// Reloads count across the process: an interstitial on every second one; the replay event only
// while the level has not been won in this scene load.
TEST(EscapeProgressScript, ReloadsReplayEventsAndEverySecondInterstitial) {
    ScriptRun r = RunConsoleScript(R"S(set MainMenuUpdated::modeName "Escape Parking"
set MainMenuUpdated::LevelNum 0
scene "Escape Parking"
advance 1
tap "Canvas/Hud/RestartBtn"
advance 2
expect events.count("Parking Escape Mode Level Replay :   1") == 1
expect LevelManagerUpdated::counter == 1
expect ads.count("ShowInterstitial") == 0
tap "Canvas/Hud/RestartBtn"
expect "Canvas/AdLoading".active == true
advance 2
expect events.count("Parking Escape Mode Level Replay :   1") == 2
expect ads.count("ShowInterstitial") == 1
bot play 60
expect bot.result == "won"
tap "Canvas/Complete/NextBtn"
advance 2
expect events.count("Parking Escape Mode Level Replay :   1") == 2
expect events.count("Parking Escape Mode Level Replay :   2") == 0
expect LevelManagerUpdated::counter == 3
expect ads.count("ShowInterstitial") == 1
device network off
tap "Canvas/Hud/RestartBtn"
advance 2
expect LevelManagerUpdated::counter == 4
expect ads.count("ShowInterstitial") == 1
expect events.count("Parking Escape Mode Level Replay :   2") == 1
)S",
                                   "");
    ExpectPasses(r);
}

// Mouse and keys mixed: Undo pressed by pointer must not stay selected, or the Return that arms
// a car presses it again and takes back the move just made.
TEST(EscapeMixedInput, ReturnAfterAPointerUndoArmsACarAndUndoesNothing) {
    ScriptRun r = RunConsoleScript(R"S(set MainMenuUpdated::modeName "Escape Parking"
set MainMenuUpdated::LevelNum 0
scene "Escape Parking"
advance 3
tap "Canvas/Hud/UndoBtn"
drag 675 450 675 250 0.1
advance 3
expect EscapeMoveHistory.moves == 1
tap "Canvas/Hud/UndoBtn"
advance 0.5
expect EscapeMoveHistory.moves == 0
drag 675 450 675 250 0.1
advance 3
expect EscapeMoveHistory.moves == 1
key return down
frames 2
key return up
advance 0.5
expect EscapeMoveHistory.moves == 1
expect nav.selected == none
)S",
                                   "");
    ExpectPasses(r);
}
