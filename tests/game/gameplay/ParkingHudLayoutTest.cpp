// The driving scene's level title ("Basic Parking   Level 1") in the real HUD, on the window
// shapes a desktop player picks: it stays on screen and clear of every other top control (the
// buttons at the top right, the damage bars and the indicator and light lamps).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuSession.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::ui::Rect;
using engine::ui::RectTransform;

class ParkingHudLayoutTest : public EngineTest {};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The part of the title's box its letters cover, by a bold glyph's generous average width.
Rect Inked(const GameObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    auto* text = go->GetComponent<engine::ui::Text>();
    const Rect box = rt->GetWorldRect();
    const float width = std::min(box.width, static_cast<float>(text->text.size()) * 0.62f *
                                                text->FittedSize(0, 0) * rt->ScreenScale().x);
    const float left =
        text->alignment == engine::ui::TextAnchor::MiddleRight ? box.x + box.width - width : box.x;
    return {left, box.y, width, box.height};
}

TEST_F(ParkingHudLayoutTest, TheLevelTitleClearsTheTopControlsOnEveryWindowShape) {
    const char* neighbours[] = {"PauseButton",     "CameraButton",    "HornButton",
                                "MusicButton",     "ResetButton",     "GameplayParking/Damage",
                                "Dashboard/Left",  "Dashboard/Right", "Dashboard/Lights",
                                "Dashboard/Engine"};
    struct Row {
        int w, h;
        const char* mode;
        int level;
    } rows[] = {{640, 480, "Basic Parking", 0},    {640, 480, "One Touch Parking", 9},
                {800, 600, "Advanced Parking", 9}, {1280, 1024, "One Touch Parking", 9},
                {1280, 720, "Basic Parking", 0},   {1920, 1080, "Advanced Parking", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " " + r.mode);
        engine::Device::SetScreenSize(r.w, r.h);
        game::MenuSession::modeName = r.mode;
        game::MenuSession::LevelNum = r.level;
        engine::SceneManager::SetFlow("mode");
        engine::SceneManager::Get()->LoadNow("Driving School+Pakring");
        Seconds(6);  // the intro hands over and the HUD has slid in
        GameObject* title = GameObject::Find("Canvas/Gameplay/LevelText");
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->activeInHierarchy());
        EXPECT_NE(title->GetComponent<engine::ui::Text>()->text.find("Level"), std::string::npos);
        const Rect ink = Inked(title);
        EXPECT_GE(ink.x, 0.0f);
        EXPECT_LE(ink.x + ink.width, static_cast<float>(r.w));
        EXPECT_GE(ink.y, 0.0f);
        EXPECT_LE(ink.y + ink.height, static_cast<float>(r.h));
        for (const char* n : neighbours) {
            GameObject* other = GameObject::Find(std::string("Canvas/Gameplay/") + n);
            ASSERT_NE(other, nullptr) << n;
            EXPECT_FALSE(Overlap(ink, other->GetComponent<RectTransform>()->GetWorldRect()))
                << "the title runs under " << n;
        }
    }
}

}  // namespace
