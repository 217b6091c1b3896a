#include <gtest/gtest.h>

#include <string>

#include "tests/game/modes/drawline/DrawlineScript.h"

// Esc and the pad's Start pause the puzzle as in the other modes, instead of leaving it: time
// stands still, the lot takes no drawing and no top-bar press, and RESUME, RETRY and HOME do
// what they say. Through the real scene, with the player's keys, pad and pointer.
namespace {

const char* const kPress = "key escape down\nframes 1\nkey escape up\nframes 1\n";

// Level 1's winning line, drawn and let go: the car sets off at once and parks within 12 s.
std::string LineDrawn() {
    return DrawlineStart(0) +
           Stroke({{0, -9}, {0.3f, -5}, {0.1f, 0}, {0.2f, 4}, {0.05f, 7.5f}, {0, 9.6f}}) +
           "expect \"PlayerCar\".DrawlineCarController.go == true\n";
}

const char* const kPausedStill = R"S(expect DrawlinePause.paused == true
expect "PauseCanvas/PausePanel".active == true
expect time.scale == 0
advance 3
tap "Canvas/TopBar/HomeBtn"
advance 2
expect scene.name == "Drawline Parking"
expect "PlayerCar".position.z < -7.5
expect DrawlineParking::counter == 0
)S";

TEST(DrawlinePause, EscOrStartPausesTheDriveAndResumesItWhereItWas) {
    struct Case {
        const char* name;
        std::string pause, resume;
    } cases[] = {
        {"Esc, then Esc", kPress, kPress},
        {"Start, then Start", "pad start down\nframes 1\npad start up\nframes 1\n",
         "pad start down\nframes 1\npad start up\nframes 1\n"},
        // A keyboard player finds RESUME chosen and presses it with Return.
        {"Esc, then Return on RESUME", kPress,
         "expect nav.selected == \"PauseCanvas/PausePanel/ResumeBtn\"\n"
         "key return down\nframes 1\nkey return up\nframes 1\n"},
        {"Esc, then a click on RESUME", kPress,
         "tap \"PauseCanvas/PausePanel/ResumeBtn\"\nframes 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string s = LineDrawn() + c.pause + kPausedStill + c.resume;
        s += R"S(expect DrawlinePause.paused == false
expect "PauseCanvas/PausePanel".active == false
expect time.scale == 1
advance 12
expect DrawlineDestinationDone.isLevelCleared == true
expect pref.int("DPLevelsUnlocked") == 1
)S";
        EXPECT_DRAWLINE_PASSES(RunDrawline(s));
    }
}

// A pause in the middle of a stroke drops it: the release that follows sends the car nowhere,
// and the player draws the line again once the game goes on.
TEST(DrawlinePause, APauseMidStrokeDropsTheUnfinishedLine) {
    std::string s = DrawlineStart(0) + Stroke({{0, -9}, {0.3f, -6}, {0.6f, -2}}, true) +
                    "expect \"Line\".LineRenderer.positionCount > 1\n" + kPress +
                    R"S(expect "Line".LineRenderer.positionCount == 0
move )S" + At(1.2f, 2) +
                    "\nframes 1\nrelease\nframes 1\n" + kPress +
                    R"S(advance 1
expect "PlayerCar".DrawlineCarController.go == false
expect "Line".LineRenderer.positionCount == 0
expect DrawlineParking.canDraw == true
expect "PlayerCar".position.z < -8.5
)S" + Stroke({{0, -9}, {0.3f, -5}, {0.1f, 0}, {0.2f, 4}, {0.05f, 7.5f}, {0, 9.6f}}) +
                    "advance 12\nexpect DrawlineDestinationDone::DPcompleted == true\n";
    EXPECT_DRAWLINE_PASSES(RunDrawline(s));
}

// RETRY and HOME on the pause panel leave as the top bar's buttons do (the clock runs again
// for the level's 1.5 s wait): a counted replay of the same level, or the landscape menu.
TEST(DrawlinePause, RetryAndHomeFromThePauseLeaveAsTheTopBarDoes) {
    struct Case {
        const char* button;
        const char* after;
    } cases[] = {{"PauseCanvas/PausePanel/RetryBtn", R"S(expect DrawlineParking::counter == 1
expect events.count("Drwaline Parking Mode Level Replay : 3") == 1
advance 1.7
frames 3
expect scene.name == "Drawline Parking"
expect DrawlineParking.LevelNum == 2
)S"},
                 {"PauseCanvas/PausePanel/HomeBtn", R"S(expect DrawlineParking::counter == 0
advance 1.7
frames 3
expect scene.name == "Menu"
expect screen.orientation == "landscape-left"
)S"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::string s =
            DrawlineStart(2) + kPress +
            // Esc is no sign of playing without a pointer.
            "expect \"Canvas/BottomBar/PointerNeeded\".active == false\n" + "tap \"" + c.button +
            "\"\nframes 1\n" +
            "expect time.scale == 1\nexpect \"PauseCanvas/PausePanel\".active == false\n" +
            c.after + "expect time.scale == 1\n";
        EXPECT_DRAWLINE_PASSES(RunDrawline(s));
    }
}

// Once the car is in the bay the level is won and NEXT is on its way: Esc neither pauses nor
// leaves (the win books itself and NEXT goes on).
TEST(DrawlinePause, NoPauseOnceTheCarIsInTheBay) {
    EXPECT_DRAWLINE_PASSES(RunDrawline(DrawlineStart(0) + "bot play 4.6\n" +
                                       "expect DrawlineDestinationDone.isLevelCleared == true\n" +
                                       kPress + R"S(expect DrawlinePause.paused == false
expect "PauseCanvas/PausePanel".active == false
expect time.scale == 1
advance 4
expect scene.name == "Drawline Parking"
expect "Canvas/NextBtn".active == true
expect pref.int("DPLevelsUnlocked") == 1
)S"));
}

}  // namespace
