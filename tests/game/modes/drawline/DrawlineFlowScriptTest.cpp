#include <gtest/gtest.h>

#include "tests/game/modes/drawline/DrawlineScript.h"

// The level flow in the real scene: tutorial, restarts and their interstitials, next level,
// the restart marker, home, and the inputs that are not a pointer.
namespace {

TEST(DrawlineFlow, TheTutorialPointerShowsOnceFor2Point4SecondsPerInstallation) {
    EXPECT_DRAWLINE_PASSES(
        RunDrawline(DrawlineStart(0) + R"S(expect "Canvas/BottomBar/InfoPointer".active == true
expect pref.int("Tutorial") == 1
advance 2.3
expect "Canvas/BottomBar/InfoPointer".active == true
advance 0.2
expect "Canvas/BottomBar/InfoPointer".active == false
restart
scene "Drawline Parking"
frames 2
expect "Canvas/BottomBar/InfoPointer".active == false
)S"));
}

// Winning the last level moves the session to level 0, the next button plays it, and that
// restart is no replay.
TEST(DrawlineFlow, AfterTheLastLevelNextPlaysLevelZeroWithoutAReplayEvent) {
    EXPECT_DRAWLINE_PASSES(RunDrawline(DrawlineStart(19) + R"S(bot play 30
expect bot.result == "won"
expect MainMenuUpdated::LevelNum == 0
expect "Canvas/ClearedText".active == true
tap "Canvas/NextBtn"
advance 1.6
frames 3
expect DrawlineParking.LevelNum == 0
expect "Levels/Level01".active == true
expect "Levels/Level20".active == false
expect events.count("Drwaline Parking Mode Level Replay : 20") == 0
expect events.count("Drwaline Parking Mode Level Launched :  1") == 1
)S"));
}

TEST(DrawlineFlow, ARestartBeforeTheWinIsAReplayOfThatLevel) {
    EXPECT_DRAWLINE_PASSES(RunDrawline(DrawlineStart(4) + R"S(tap "Canvas/TopBar/RestartBtn"
expect events.count("Drwaline Parking Mode Level Replay : 5") == 1
advance 1.4
expect scene.name == "Drawline Parking"
expect events.count("Drwaline Parking Mode Level Launched :  5") == 1
advance 0.3
expect events.count("Drwaline Parking Mode Level Launched :  5") == 2
expect DrawlineParking.LevelNum == 4
)S"));
}

// Every second restart in the process asks for an interstitial, online only; the count runs
// on across scene loads and through a win (its next button counts too).
struct AdCase {
    const char* name;
    const char* network;
    int interstitials;
    const char* overlay;
};

class DrawlineRestartAds : public ::testing::TestWithParam<AdCase> {};

TEST_P(DrawlineRestartAds, TheSecondRestartAsksForAnInterstitial) {
    const AdCase& c = GetParam();
    std::string s = std::string("device network ") + c.network + "\n" + DrawlineStart(0);
    s += R"S(call DrawlineParking.Restart
expect DrawlineParking::counter == 1
advance 1.7
expect ads.count("ShowInterstitial") == 0
bot play 30
expect bot.result == "won"
tap "Canvas/NextBtn"
expect DrawlineParking::counter == 2
advance 0.5
)S";
    s += std::string("expect \"Canvas/AdLoading\".active == ") + c.overlay + "\n";
    s += "advance 0.6\nexpect ads.count(\"ShowInterstitial\") == " +
         std::to_string(c.interstitials) + "\n";
    s += "advance 1\nexpect DrawlineParking.LevelNum == 1\nexpect \"Canvas/AdLoading\".active == "
         "false\n";
    EXPECT_DRAWLINE_PASSES(RunDrawline(s));
}

INSTANTIATE_TEST_SUITE_P(Network, DrawlineRestartAds,
                         ::testing::Values(AdCase{"Online", "on", 1, "true"},
                                           AdCase{"Offline", "off", 0, "false"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tapping the marker while the car drives: it stops, the line goes, and 1 s later the car is
// back at the start, ready for a new line.
TEST(DrawlineFlow, TheMarkerTappedDuringTheDrivePutsTheCarBackAfterOneSecond) {
    EXPECT_DRAWLINE_PASSES(
        RunDrawline(DrawlineStart(0) + Stroke({{0, -9}, {0.3f, -6}, {0.6f, -2}, {1.2f, 2}}) +
                    R"S(advance 0.5
expect "PlayerCar".position.z > -8
advance 1
expect pref.int("DrawlineCoins") == 1
expect "PlayerCar".DrawlineCarController.go == true
tap "Levels/Level01/Restart"
frames 1
expect "PlayerCar".DrawlineCarController.go == false
expect "Line".LineRenderer.positionCount == 0
expect DrawlineParking.touchPositions.count == 0
expect DrawlineParking.canDraw == true
advance 0.9
expect "PlayerCar".position.z > -8
advance 0.2
expect "PlayerCar".position.z < -8.99
expect "PlayerCar".DrawlineCarController.currenctPos == 0
advance 1
expect "Levels/Level01/Restart".active == false
expect "PlayerCar".localScale.x > 0.95
expect "Levels/Level01/Coin0".position.z == -1
expect "Levels/Level01/Coin0".position.y == 0.6
)S" + Stroke({{0, -9}, {0.3f, -5}, {0.1f, 0}, {0.2f, 4}, {0.05f, 7.5f}, {0, 9.6f}}) +
                    "advance 12\nexpect DrawlineDestinationDone::DPcompleted == true\n"
                    "expect pref.int(\"DrawlineCoins\") == 2\n"));
}

// A second press while the level waits to go changes nothing: one restart counted, one
// replay event, no interstitial cut short; Home after Retry still restarts the level, and the
// reloaded level's buttons work again.
TEST(DrawlineFlow, ASecondPressWhileTheLevelWaitsToGoIsIgnored) {
    // Taps on the faded buttons, the keyboard's Esc (which pauses, but not a level on its way
    // out), and a direct call from anything else bound to the level's operations.
    for (const char* second :
         {"tap \"Canvas/TopBar/RestartBtn\"\n", "tap \"Canvas/TopBar/HomeBtn\"\n",
          "key escape down\nframes 1\nkey escape up\n", "call DrawlineParking.Home\n"}) {
        std::string s = "device network on\n" + DrawlineStart(2) +
                        "tap \"Canvas/TopBar/RestartBtn\"\nframes 1\n";
        s += R"S(expect "Canvas/TopBar/RestartBtn".CanvasGroup.alpha < 0.5
expect "Canvas/TopBar/HomeBtn".CanvasGroup.interactable == false
advance 0.5
)S";
        s += second;
        s += R"S(expect DrawlineParking::counter == 1
expect events.count("Drwaline Parking Mode Level Replay : 3") == 1
expect "Canvas/AdLoading".active == false
expect "PauseCanvas/PausePanel".active == false
expect ads.count("showBanner") == 0
advance 1.2
frames 3
expect scene.name == "Drawline Parking"
expect screen.orientation == "portrait"
expect DrawlineParking.LevelNum == 2
tap "Canvas/TopBar/RestartBtn"
expect DrawlineParking::counter == 2
)S";
        SCOPED_TRACE(second);
        EXPECT_DRAWLINE_PASSES(RunDrawline(s));
    }
}

TEST(DrawlineFlow, HomeGoesBackToTheLandscapeMenuAndAsksForTheBannerWhenOnline) {
    for (const char* net : {"on", "off"}) {
        std::string s = std::string("device network ") + net + "\n" + DrawlineStart(3);
        s += "tap \"Canvas/TopBar/HomeBtn\"\n";
        s += std::string("expect ads.count(\"showBanner\") == ") + (net[1] == 'n' ? "1" : "0") +
             "\n";
        s += "expect DrawlineCarController::hurdled == false\nadvance 1.6\nframes 3\n";
        s += "expect scene.name == \"Menu\"\nexpect screen.orientation == \"landscape-left\"\n";
        SCOPED_TRACE(std::string("network ") + net);
        EXPECT_DRAWLINE_PASSES(RunDrawline(s));
    }
}

// Keys and a pad reach the buttons but cannot draw: the screen says so until a pointer is used.
// Until a key is pressed nothing is chosen, so a mouse player sees no outline on RESTART; the
// first key chooses it.
TEST(DrawlineFlow, KeysReachTheButtonsAndAreToldDrawingNeedsAPointer) {
    EXPECT_DRAWLINE_PASSES(RunDrawline(DrawlineStart(2) +
                                       R"S(expect "Canvas/BottomBar/PointerNeeded".active == false
advance 1
expect nav.selected == none
key down down
frames 1
key down up
frames 1
expect "Canvas/BottomBar/PointerNeeded".active == true
expect nav.selected == "Canvas/TopBar/RestartBtn"
key return down
frames 1
key return up
frames 1
expect DrawlineParking::counter == 1
advance 1.7
expect scene.name == "Drawline Parking"
expect "Canvas/BottomBar/PointerNeeded".active == false
)S" + Stroke({{3, 3}}) + "expect \"Canvas/BottomBar/PointerNeeded\".active == false\n"));
}

}  // namespace

namespace {

// The progress keys through a real win, from saves that are not fresh.
struct ProgressCase {
    const char* name;
    int unlocked, completed, level;
    int unlockedAfter, completedAfter;
};

class DrawlineProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(DrawlineProgress, AWinMovesTheKeysByTheProgressRule) {
    const ProgressCase& c = GetParam();
    std::string s = "pref set \"DPLevelsUnlocked\" " + std::to_string(c.unlocked) +
                    "\npref set \"DPCompleted\" " + std::to_string(c.completed) + "\n" +
                    DrawlineStart(c.level) + "bot play 30\nexpect bot.result == \"won\"\n";
    s += "expect pref.int(\"DPLevelsUnlocked\") == " + std::to_string(c.unlockedAfter) + "\n";
    s += "expect pref.int(\"DPCompleted\") == " + std::to_string(c.completedAfter) + "\n";
    EXPECT_DRAWLINE_PASSES(RunDrawline(s));
}

INSTANTIATE_TEST_SUITE_P(Saves, DrawlineProgress,
                         ::testing::Values(
                             // Beyond the unbroken run: unlocked rises, completed stays.
                             ProgressCase{"LevelFourAfterOne", 4, 1, 4, 5, 1},
                             // The next in the run: both rise.
                             ProgressCase{"NextInTheRun", 3, 2, 3, 4, 3},
                             // An earlier level replayed: nothing is lowered.
                             ProgressCase{"ReplayOfAnEarlierLevel", 10, 9, 2, 10, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A session level outside the twenty (an old or edited save) plays the nearest real level.
TEST(DrawlineFlow, ASessionLevelOutsideTheListPlaysTheNearestLevel) {
    for (auto [asked, played] : {std::pair{57, 19}, std::pair{-3, 0}}) {
        std::string s = DrawlineStart(asked);
        s += "expect DrawlineParking.LevelNum == " + std::to_string(played) + "\n";
        s += "expect \"PlayerCar\".DrawlineCarController.go == false\nbot play 30\n"
             "expect bot.result == \"won\"\n";
        SCOPED_TRACE("level " + std::to_string(asked));
        EXPECT_DRAWLINE_PASSES(RunDrawline(s));
    }
}

// A car knocked off a hurdle and put back by the ring drives the next line flat, as it did
// before the hit, and parks on the ground in the bay, not sunk nose-up into it.
TEST(DrawlineFlow, ACarPutBackAfterAHitParksLevel) {
    std::string s = DrawlineStart(2) + "advance 2.5\n" +
                    Stroke({{0, -9}, {0.1f, -6}, {0.2f, -3}, {0.3f, 1}, {0.4f, 4}}) +
                    R"S(advance 2.5
expect DrawlineCarController::hurdled == true
tap "Levels/Level03/Restart"
advance 2
expect DrawlineCarController::hurdled == false
expect "PlayerCar".Rigidbody.useGravity == false
bot play 30
expect bot.result == "won"
expect "PlayerCar".position.y > -0.05
expect "PlayerCar".position.y < 0.05
)S";
    EXPECT_DRAWLINE_PASSES(RunDrawline(s));
}

// The win is the car in the bay: a Retry or Home pressed during the celebration (before the
// panel books it) keeps the progress. Retry replays the level just won; Home leaves for the menu.
TEST(DrawlineFlow, ARetryOrHomeDuringTheCelebrationKeepsTheWin) {
    struct Case {
        const char* button;
        const char* sceneAfter;
        int sessionLevel;
    } cases[] = {{"Canvas/TopBar/RestartBtn", "Drawline Parking", 0},
                 {"Canvas/TopBar/HomeBtn", "Menu", 1}};
    for (const Case& c : cases) {
        // Level 1's bot parks at about 4.1 s and the celebration books the win 3 s later.
        std::string script =
            DrawlineStart(0) + "bot play 4.6\n" +
            "expect DrawlineDestinationDone.isLevelCleared == true\n"
            "expect DrawlineDestinationDone::DPcompleted == false\n"
            "tap \"" +
            c.button + "\"\n" +
            "expect pref.int(\"DPLevelsUnlocked\") == 1\n"
            "expect events.count(\"Drwaline Parking Mode Level Replay : 1\") == 0\n"
            "advance 4\n"
            "expect scene.name == \"" +
            c.sceneAfter + "\"\n" +
            "expect pref.int(\"DPLevelsUnlocked\") == 1\n"
            "expect MainMenuUpdated::LevelNum == " +
            std::to_string(c.sessionLevel) + "\n";
        SCOPED_TRACE(c.button);
        EXPECT_DRAWLINE_PASSES(RunDrawline(script));
    }
}
