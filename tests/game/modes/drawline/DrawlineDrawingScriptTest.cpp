#include <gtest/gtest.h>

#include "tests/game/modes/drawline/DrawlineScript.h"

// Drawing with the pointer in the real scene. Level 0: car at (0, -9) facing up the screen, bay
// at (0, 7) with its sign at (0, 9.6), a coin at (0, -1). Level 2 adds a wall across the middle
// (x -3.5..3.5, z -1.6..-0.4) and moves the coin to (-5.5, -1).
namespace {

const char* kPoints = "DrawlineParking.touchPositions.count";

struct DrawCase {
    const char* name;
    int level;
    std::string steps;  // gestures and checks after the start
};

class DrawlineDrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawlineDrawing, Behaves) {
    EXPECT_DRAWLINE_PASSES(RunDrawline(DrawlineStart(GetParam().level) + GetParam().steps));
}

std::string Expect(const std::string& expr, const std::string& value) {
    return "expect " + expr + " == " + value + "\n";
}

const DrawCase kCases[] = {
    {"PressOffTheCarDrawsNothing", 0,
     Stroke({{3, -9}, {2, -6}, {1, -3}, {0.5f, 0}}) + Expect(kPoints, "0") +
         Expect("\"Line\".LineRenderer.positionCount", "0") +
         Expect("\"PlayerCar\".DrawlineCarController.go", "false") +
         Expect("\"Levels/Level01/Restart\".active", "false")},
    // Over the wall and the coin nothing is added, yet the gesture goes on: the floor after
    // them adds again.
    {"OtherObjectsKeepTheGestureButAddNoPoints", 2,
     Stroke({{0, -9}, {0.5f, -6}}, true) + Expect(kPoints, "1") + "move " + At(0.3f, -1) +
         "\nframes 1\n" + Expect(kPoints, "1") + Expect("DrawlineParking::drawNow", "true") +
         "move " + At(-5.5f, -1) + "\nframes 1\n" + Expect(kPoints, "1") + "move " + At(-4, 2) +
         "\nframes 1\n" + Expect(kPoints, "2") + "release\nframes 1\n"},
    {"StraightUpTheScreenAddsNothingUntilItTurns", 0,
     "press " + At(0, -9) + "\nframes 1\n" + "move " + At(1, -6) + "\nframes 1\nmove " + At(1, -4) +
         "\nframes 1\nmove " + At(1, -2) + "\nframes 1\n" + Expect(kPoints, "1") + "move " +
         At(1.5f, 0) + "\nframes 1\n" + Expect(kPoints, "2") + "release\nframes 1\n"},
    // Touching the sign ends the drawing; lifting the finger anywhere afterwards starts the car
    // and keeps drawing allowed, with no restart marker.
    {"TouchingTheDestinationEndsTheGesture", 0,
     Stroke({{0, -9}, {0.3f, -5}, {0.1f, 0}, {0, 9.6f}}, true) +
         Expect("DrawlineParking::drawNow", "false") + Expect(kPoints, "2") + "move " + At(4, 4) +
         "\nframes 1\n" + Expect(kPoints, "2") + "release\nframes 1\n" +
         Expect("\"PlayerCar\".DrawlineCarController.go", "true") +
         Expect("DrawlineParking.canDraw", "true") +
         Expect("\"Levels/Level01/Restart\".active", "false")},
    // Lifting over the floor: the car sets off, the marker shows, the body is frozen and the
    // one-time hint shows for 3 s; the next time it does not.
    {"ReleaseOverTheFloorStartsTheCarAndShowsTheMarker", 0,
     Stroke({{0, -9}, {0.3f, -6}, {0.6f, -3}}) +
         Expect("\"PlayerCar\".DrawlineCarController.go", "true") +
         Expect("DrawlineParking.canDraw", "false") +
         Expect("\"Levels/Level01/Restart\".active", "true") +
         Expect("\"PlayerCar\".Rigidbody.constraints", "\"FreezeAll\"") +
         Expect("\"Canvas/BottomBar/destination pointer\".active", "true") +
         Expect("pref.int(\"respawnPointer\")", "1") + "advance 2.9\n" +
         Expect("\"Canvas/BottomBar/destination pointer\".active", "true") + "advance 0.2\n" +
         Expect("\"Canvas/BottomBar/destination pointer\".active", "false") +
         "scene \"Drawline Parking\"\nframes 2\n" + Stroke({{0, -9}, {0.3f, -6}, {0.6f, -3}}) +
         Expect("\"Levels/Level01/Restart\".active", "true") +
         Expect("\"Canvas/BottomBar/destination pointer\".active", "false")},
    {"OnePointTheCarGoesThereAndStays", 0,
     Stroke({{0, -9}, {2, -5}}) + Expect(kPoints, "1") + "advance 4\n" +
         "expect \"PlayerCar\".position.x > 1.95\nexpect \"PlayerCar\".position.z < -4.95\n" +
         "expect \"PlayerCar\".position.z > -5.05\n" +
         Expect("\"PlayerCar\".DrawlineCarController.go", "true") +
         Expect("DrawlineDestinationDone.isLevelCleared", "false")},
    // The tumble has 1 s per scene load: a second hit after the marker put the car back
    // knocks it away without turning it over again.
    {"TheTumbleBudgetIsSpentAfterARestart", 2,
     Stroke({{0, -9}, {0.2f, -6}, {0, -3}}) + "advance 3\n" +
         Expect("DrawlineCarController::hurdled", "true") + Expect("device.vibrations", "1") +
         "expect \"PlayerCar\".DrawlineCarController.timer >= 1\n" +
         "expect \"PlayerCar\".DrawlineCarController.timer < 1.05\n" +
         "tap \"Levels/Level03/Restart\"\n" + "advance 1.6\n" +
         Expect("DrawlineCarController::hurdled", "false") +
         "expect \"PlayerCar\".position.z < -8.9\n" + Stroke({{0, -9}, {0.2f, -6}, {0, -3}}) +
         "advance 3\n" + Expect("DrawlineCarController::hurdled", "true") +
         "expect \"PlayerCar\".DrawlineCarController.timer < 1.05\n" +
         "expect \"PlayerCar\".eulerAngles.z < 1\nexpect \"PlayerCar\".eulerAngles.z > -1\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DrawlineDrawing, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
