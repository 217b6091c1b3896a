#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/LevelBot.h"
#include "engine/scene/SceneManager.h"
#include "game/core/MenuSession.h"
#include "game/modes/drawline/coin.h"
#include "tests/support/EngineTest.h"

// The portrait lot in windows of every shape: wider ones are letterboxed to 9:16 by the window,
// narrower ones (a tall thin window) show the whole lot by showing more height, and the level
// plays through the pointer there as on a phone.
namespace {

class DrawlineWindowShapeTest : public EngineTest {};

bool InSight(glm::vec3 world, int w, int h) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h;
}

TEST_F(DrawlineWindowShapeTest, TheWholeLotIsInSightAndTheLevelPlays) {
    const struct { int w, h; } rows[] = {{1080, 1920}, {500, 1200}, {360, 1280}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        game::MenuSession::modeName = "Drawline Parking";
        game::MenuSession::LevelNum = 2;  // a coin close to the left kerb
        engine::SceneManager::Get()->LoadNow("Drawline Parking");
        Frames(2);
        engine::Device::SetScreenSize(r.w, r.h);
        Frames(2);
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        if (r.w * 16 == r.h * 9) EXPECT_FLOAT_EQ(cam->orthographicSize, 16.0f) << "as laid out";
        // The kerbs that fence the lot (a 9:16 screen shows them to their middles).
        for (const char* kerb : {"KerbL", "KerbR"})
            EXPECT_TRUE(InSight(engine::GameObject::Find(kerb)->transform()->position(), r.w, r.h))
                << kerb;
        int coins = 0;
        for (game::coin* c : engine::GameObject::FindObjectsOfType<game::coin>()) {
            ++coins;
            EXPECT_TRUE(InSight(c->transform()->position(), r.w, r.h)) << c->gameObject()->name;
        }
        EXPECT_GT(coins, 0);
        auto bot = engine::LevelBots::ForLiveScene();
        ASSERT_NE(bot, nullptr);
        for (int i = 0; i < 60 * 30 && bot->outcome() == engine::LevelBot::Outcome::Playing; ++i) {
            bot->Tick(1.0f / 60.0f);
            Frames(1);
        }
        EXPECT_EQ(bot->outcome(), engine::LevelBot::Outcome::Won);
        bot->Stop();
    }
}

}  // namespace
