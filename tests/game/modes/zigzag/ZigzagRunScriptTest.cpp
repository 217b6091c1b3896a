#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/ScriptRun.h"

// Whole runs of the zigzag runner through the real scene, played by its bot with the "Submit"
// button only.

namespace {
const char* kScene = "scene \"Zigzag Parking\"\n";
const char* kFailed = "\"Zig Zag Runner Mode Level Failed  \"";
const char* kDistance = "\"Zig Zag Runner Distance Covered\"";

void ExpectPasses(const ScriptRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

// The number a `get EXPR` line printed.
long Printed(const ScriptRun& r, const std::string& expr) {
    std::smatch m;
    std::regex line(std::regex_replace(expr, std::regex(R"([.()\[\]"])"), R"(\$&)") +
                    R"( = (-?\d+))");
    if (!std::regex_search(r.out, m, line)) return -1;
    return std::stol(m[1]);
}

// The bot plays for a while, then lets go: the car runs into the next corner's barrier.
std::string StopTurningRun(int money, int best) {
    return "pref set \"Money\" " + std::to_string(money) +
           "\npref set \"Zigzag Parking_HighScore\" " + std::to_string(best) + "\n" + kScene +
           "bot play 8\nexpect bot.result == \"timeout\"\nframes 240\n"
           "expect ZIRGameController.isGameOver == true\n"
           "expect \"Canvas/GameOver\".active == true\n"
           "get ZIRGameController.score\n"
           "expect events.count(" +
           kFailed +
           ") == 1\n"
           "expect events.count(" +
           kDistance +
           ") == 0\n"
           "get pref.int(\"Money\")\nget pref.int(\"Zigzag Parking_HighScore\")\n";
}
}  // namespace

TEST(ZigzagRun, BotReaches5000PointsWithoutDyingAndTheGameRunsAtDoubleSpeed) {
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(bot play 33
expect bot.result == "timeout"
expect ZIRGameController.isGameOver == false
expect ZIRGameController.score >= 5000
expect ZIRGameController.score < 5500
expect time.scale == 2.0
expect ZIRGameController.gameSpeed == 2.0
expect events.count("Zig Zag Runner Mode Launched") == 1
expect events.count("Zig Zag Runner Mode Level Failed  ") == 0
)S",
                                   "--seed 3");
    ExpectPasses(r);
}

TEST(ZigzagRun, ACarThatStopsTurningDiesPaysItsPointsAndKeepsABetterBest) {
    // A best score out of reach stays as it was.
    ScriptRun high = RunConsoleScript(StopTurningRun(50, 1000000), "--seed 5");
    ExpectPasses(high);
    long score = Printed(high, "ZIRGameController.score");
    ASSERT_GT(score, 0) << high.out;
    EXPECT_EQ(Printed(high, "pref.int(\"Money\")"), 50 + score);
    EXPECT_EQ(Printed(high, "pref.int(\"Zigzag Parking_HighScore\")"), 1000000);

    // One just under it is beaten and replaced by the run's score.
    ScriptRun low = RunConsoleScript(StopTurningRun(0, static_cast<int>(score) - 1), "--seed 5");
    ExpectPasses(low);
    EXPECT_EQ(Printed(low, "ZIRGameController.score"), score) << "the same seed plays the same run";
    EXPECT_EQ(Printed(low, "pref.int(\"Money\")"), score);
    EXPECT_EQ(Printed(low, "pref.int(\"Zigzag Parking_HighScore\")"), score);
}

TEST(ZigzagRun, PlayAgainFromGameOverSendsTheReplayEventAndReloadsAtNormalSpeedAfterItsDelay) {
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(bot play 20
frames 400
expect ZIRGameController.isGameOver == true
expect time.scale > 1.0
tap "Canvas/GameOver/Base/RestartBtn"
expect time.scale == 1
expect events.count("Zig Zag Runner Mode Level Replay  ") == 1
advance 0.9
expect ZIRGameController.isGameOver == true
advance 0.2
expect ZIRGameController.isGameOver == false
expect ZIRGameController.score == 0
expect events.count("Zig Zag Runner Mode Launched") == 2
)S",
                                   "--seed 9");
    ExpectPasses(r);
}
