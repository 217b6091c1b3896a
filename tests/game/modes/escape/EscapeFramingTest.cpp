#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/modes/escape/CarEscapeLevelComplete.h"
#include "game/modes/escape/EscapeLot.h"
#include "tests/game/modes/escape/EscapeSceneFixture.h"

// The camera frames the lot for the window it is played in: on every window shape a desktop
// player picks, and after a resize mid-level, every car (the player's first) is in sight and
// can be pressed.
namespace {

using game::EscapeLot;

// Each car's nose, tail and sides, as the camera shows them; the names of those off screen.
std::string CarsOutOfSight(engine::Scene* scene, int w, int h) {
    std::string out;
    engine::GameObject* cars = scene->Find("Escape Lot/Cars");
    if (!cars) return "no cars";
    const engine::Camera* cam = engine::Camera::main();
    for (engine::Transform* car : cars->transform()->children()) {
        if (!car->gameObject()->activeInHierarchy()) continue;
        const glm::vec3 c = car->position();
        for (glm::vec3 d :
             {glm::vec3(EscapeLot::kCell, 0, 0), glm::vec3(-EscapeLot::kCell, 0, 0),
              glm::vec3(0, 0, EscapeLot::kCell), glm::vec3(0, 0, -EscapeLot::kCell)}) {
            const glm::vec3 s = cam->WorldToScreenPoint(c + d);
            if (s.x < 0 || s.x > w || s.y < 0 || s.y > h) {
                out += car->gameObject()->name + " ";
                break;
            }
        }
    }
    return out;
}

TEST_F(EscapeSceneTest, EveryCarIsInSightOnEveryWindowShape) {
    const struct {
        int w, h;
    } shapes[] = {{1920, 1080}, {1280, 800}, {1024, 768}, {1280, 1024},
                  {768, 1024},  {720, 1280}, {2560, 1080}};
    for (int level : {0, 19})
        for (const auto& s : shapes) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " level " +
                         std::to_string(level + 1));
            engine::Device::SetScreenSize(s.w, s.h);
            Open(level);
            PastIntro();
            EXPECT_EQ(CarsOutOfSight(rt->activeScene(), s.w, s.h), "");
        }
}

// A window made tall in the middle of a level is framed again, and the lot plays on in it.
TEST_F(EscapeSceneTest, AWindowResizedMidLevelIsFramedAgainAndPlaysOn) {
    Open(0);
    PastIntro();
    EXPECT_EQ(CarsOutOfSight(rt->activeScene(), 1920, 1080), "");
    engine::Device::SetScreenSize(720, 1280);
    Frames(2);
    EXPECT_EQ(CarsOutOfSight(rt->activeScene(), 720, 1280), "");
    DriveOut();
    Seconds(10);
    EXPECT_TRUE(game::CarEscapeLevelComplete::carEscapeCompleted);
}

}  // namespace
