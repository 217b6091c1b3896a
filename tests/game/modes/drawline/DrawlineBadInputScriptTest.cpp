#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/modes/drawline/DrawlineCarController.h"
#include "game/modes/drawline/DrawlineParking.h"
#include "tests/game/modes/drawline/DrawlineScript.h"
#include "tests/support/EngineTest.h"

// Input a player should not give but will: none of it crashes, and afterwards the level can
// always be played again.
namespace {

// After the mess, the retry button gives a fresh level.
const char* kRetryWorks = R"S(expect DrawlineParking::drawNow == false
tap "Canvas/TopBar/RestartBtn"
advance 1.7
frames 2
expect scene.name == "Drawline Parking"
expect DrawlineParking.canDraw == true
expect DrawlineParking.touchPositions.count == 0
expect "PlayerCar".position.z < -8.99
)S";

TEST(DrawlineBadInput, AStrokeOfThousandsOfPoints) {
    std::string s = DrawlineStart(0) + "press " + At(0, -9) + "\nframes 1\n";
    for (int i = 0; i < 3000; ++i) {
        float t = static_cast<float>(i) / 3000.0f;
        s += "move " + At(-3.0f + 6.0f * static_cast<float>(i % 40) / 40.0f, -6.0f + 11.0f * t) +
             "\nframes 1\n";
    }
    s += "expect DrawlineParking.touchPositions.count > 2900\n";
    s += "expect \"Line\".LineRenderer.positionCount > 2900\nrelease\nadvance 5\n";
    s += "expect \"PlayerCar\".DrawlineCarController.currenctPos > 10\n";
    EXPECT_DRAWLINE_PASSES(RunDrawline(s + kRetryWorks));
}

TEST(DrawlineBadInput, AReleaseOutsideTheWindow) {
    std::string s = DrawlineStart(0) + Stroke({{0, -9}, {0.3f, -6}, {0.6f, -3}}, true) +
                    "move -400 -600\nframes 1\nmove 2000 3000\nframes 1\nrelease\nframes 1\n" +
                    "advance 3\n";
    EXPECT_DRAWLINE_PASSES(RunDrawline(s + kRetryWorks));
}

// Up, back down past the start, and up again into the bay: the car drives all of it and parks.
TEST(DrawlineBadInput, APathThatDoublesBackOnItself) {
    std::string s = DrawlineStart(0) +
                    Stroke({{0, -9},
                            {1, -6},
                            {1.5f, -2},
                            {2, 2},
                            {2.5f, 4},
                            {3, 1},
                            {3.5f, -3},
                            {4, -7},
                            {3, -8},
                            {2, -5},
                            {1.2f, -1},
                            {2, 3},
                            {1, 5},
                            {0.3f, 7.4f},
                            {0, 9.6f}}) +
                    "advance 20\nexpect DrawlineDestinationDone::DPcompleted == true\n";
    EXPECT_DRAWLINE_PASSES(RunDrawline(s));
}

// Two fingers at once, the second one also on the car and lifted first.
class DrawlineTwoFingers : public EngineTest {};

TEST_F(DrawlineTwoFingers, NeitherCrashesNorLeavesTheGestureStuck) {
    engine::SceneManager::SetFlow("mode");
    engine::SceneManager::Get()->LoadNow("Drawline Parking");
    Frames(2);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto screen = [&](float x, float z) {
        glm::vec3 p = cam->WorldToScreenPoint({x, 0.0f, z});
        return glm::vec2(p.x, p.y);
    };
    using engine::Input;
    Input::InjectPointerDown(0, screen(0, -9));
    Frames(1);
    Input::InjectPointerDown(1, screen(0.2f, -8.5f));
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        Input::InjectPointerMove(0, screen(0.1f * i, -9.0f + 0.4f * i));
        Input::InjectPointerMove(1, screen(-0.1f * i, -8.5f + 0.3f * i));
        Frames(1);
    }
    Input::InjectPointerUp(1);
    Frames(1);
    Input::InjectPointerUp(0);
    Frames(120);
    auto* level = engine::GameObject::FindObjectOfType<game::DrawlineParking>();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(game::DrawlineParking::drawNow);
    EXPECT_GT(level->touchPositions.size(), 0u);
    // The car drove off what was drawn, and the marker is there to bring it back.
    auto* marker = level->levelRestarter.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    Input::InjectPointerDown(0, screen(0, -9));
    Frames(1);
    Input::InjectPointerUp(0);
    Frames(90);
    EXPECT_TRUE(level->canDraw);
    EXPECT_NEAR(level->playerCar->transform()->position().z, -9.0f, 0.01f);
}

}  // namespace
