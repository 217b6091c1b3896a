// The driving HUD on the frame it appears, in the real scene: it is turned on part-way through a
// frame (after the intro), so anything painted only by a per-frame update would be drawn once in
// its scene colour first. The tell-tale pills are white in the scene, under white labels.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MenuSession.h"
#include "game/gameplay/CutSceneHandler.h"
#include "tests/support/EngineTest.h"
#include "vehicle/DashboardLamps.h"

namespace {

using engine::GameObject;

class ParkingHudEntranceTest : public EngineTest {};

engine::Color ColourOf(const std::string& lamp) {
    GameObject* go = GameObject::Find("Canvas/Gameplay/Dashboard/" + lamp);
    return go ? go->GetComponent<engine::ui::Image>()->color : engine::Color::White();
}

TEST_F(ParkingHudEntranceTest, TheTellTalesShowTheCarOnTheHudsFirstFrame) {
    // Basic and One Touch start at once; Advanced after the intro flight.
    for (const char* mode : {"Basic Parking", "Advanced Parking", "One Touch Parking"}) {
        SCOPED_TRACE(mode);
        game::MenuSession::modeName = mode;
        game::MenuSession::LevelNum = 0;
        engine::SceneManager::SetFlow("mode");
        engine::SceneManager::Get()->LoadNow("Driving School+Pakring");
        Frames(1);
        auto* intro = GameObject::FindObjectOfType<game::CutSceneHandler>();
        ASSERT_NE(intro, nullptr);
        GameObject* hud = intro->gameplay.get();
        ASSERT_NE(hud, nullptr);
        int frames = 0;
        while (!hud->activeInHierarchy() && frames < 60 * 15) Frames(1), ++frames;
        ASSERT_TRUE(hud->activeInHierarchy()) << "the HUD never showed";

        auto* lamps =
            GameObject::Find("Canvas/Gameplay/Dashboard")->GetComponent<vehicle::DashboardLamps>();
        ASSERT_NE(lamps, nullptr);
        // Parking starts with the engine running, lights and indicators off.
        EXPECT_EQ(ColourOf("Engine"), lamps->engineOnColor);
        EXPECT_EQ(ColourOf("Lights"), lamps->dimColor);
        EXPECT_EQ(ColourOf("Left"), lamps->dimColor);
        EXPECT_EQ(ColourOf("Right"), lamps->dimColor);
        for (const char* pill : {"Engine", "Lights"}) {
            auto* label =
                GameObject::Find(std::string("Canvas/Gameplay/Dashboard/") + pill + "/Label")
                    ->GetComponent<engine::ui::Text>();
            EXPECT_NE(ColourOf(pill), label->color) << pill << "'s label is lost on its pill";
        }
    }
}

}  // namespace
