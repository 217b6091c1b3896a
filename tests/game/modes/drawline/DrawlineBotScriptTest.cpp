#include <gtest/gtest.h>

#include "game/modes/drawline/DrawlineLevelData.h"
#include "game/modes/drawline/DrawlinePathSolver.h"
#include "tests/game/modes/drawline/DrawlineScript.h"

// Every level, from a fresh save: the bot draws the solver's stroke with the pointer and the
// car parks. The progress keys move as the rule says for a first win of that level, the coins
// the stroke runs over are counted, play is in portrait and the menu is landscape again.
class DrawlineBotLevel : public ::testing::TestWithParam<int> {};

TEST_P(DrawlineBotLevel, TheBotDrawsTheWayInAndTheLevelIsWon) {
    int level = GetParam();
    auto data = game::DrawlineLevelData::Load(game::DrawlineLevelData::FileFor(level));
    auto plan = game::DrawlinePathSolver::Solve(data);
    ASSERT_TRUE(plan.ok) << plan.why;
    std::string s = DrawlineStart(level);
    s += "expect screen.orientation == \"portrait\"\n";
    s += "expect \"Canvas/TopBar/Level\".text == \"LEVEL " + std::to_string(level + 1) + "\"\n";
    s += "expect \"Canvas/TopBar/Title\".text == \"" + data.title + "\"\n";
    s += "expect events.count(\"Drawline Parking Mode Launched\") == 1\n";
    s += "expect events.count(\"Drwaline Parking Mode Level Launched :  " +
         std::to_string(level + 1) + "\") == 1\n";
    s += "bot play 30\n";
    s += "expect bot.result == \"won\"\n";
    s += "expect pref.int(\"DPLevelsUnlocked\") == " + std::to_string(level + 1) + "\n";
    // From a fresh save only a win of level 0 extends the unbroken run.
    s += level == 0 ? "expect pref.int(\"DPCompleted\") == 0\n"
                    : "expect pref.has(\"DPCompleted\") == false\n";
    s += "expect pref.int(\"DrawlineCoins\") == " + std::to_string(plan.drive.coins.size()) + "\n";
    s += "expect MainMenuUpdated::LevelNum == " + std::to_string((level + 1) % 20) + "\n";
    s += "expect events.count(\"Drawline Parking Mode Level Completed :  " +
         std::to_string(level + 1) + "\") == 1\n";
    s += "expect \"Canvas/NextBtn\".active == true\n";
    s += "expect audio.count(\"success\") == 1\n";
    s += "expect audio.count(\"coin\") == " + std::to_string(plan.drive.coins.size()) + "\n";
    s += "call DrawlineParking.Home\nadvance 1.6\nframes 3\n";
    s += "expect scene.name == \"Menu\"\nexpect screen.orientation == \"landscape-left\"\n";
    EXPECT_DRAWLINE_PASSES(RunDrawline(s));
}

INSTANTIATE_TEST_SUITE_P(Levels, DrawlineBotLevel, ::testing::Range(0, 20));
