// The driving scene's level title ("Basic Parking   Level 1") in the real HUD, on the window
// shapes a desktop player picks: it stays on screen and clear of every other top control (the
// buttons at the top right, the damage bars and the indicator and light lamps).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuSession.h"
#include "game/gameplay/UiManager.h"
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
    using engine::ui::TextAnchor;
    const TextAnchor a = text->alignment;
    float left = box.x;
    if (a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight)
        left = box.x + box.width - width;
    else if (a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter ||
             a == TextAnchor::LowerCenter)
        left = box.x + (box.width - width) / 2.0f;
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
    } rows[] = {{640, 480, "Basic Parking", 0},
                {640, 480, "One Touch Parking", 9},
                {800, 600, "Advanced Parking", 9},
                {1280, 1024, "One Touch Parking", 9},
                {1280, 720, "Basic Parking", 0},
                {1920, 1080, "Advanced Parking", 0},
                // A tall window: the damage bars, the lamps, the buttons and the title share a
                // narrow top.
                {720, 1280, "Basic Parking", 0},
                {768, 1024, "One Touch Parking", 9}};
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
        // ...and the top controls clear one another (the damage bars and the buttons meet first
        // when the window narrows).
        for (size_t i = 0; i < std::size(neighbours); ++i)
            for (size_t j = 0; j < i; ++j) {
                const Rect a = GameObject::Find(std::string("Canvas/Gameplay/") + neighbours[i])
                                   ->GetComponent<RectTransform>()
                                   ->GetWorldRect();
                const Rect b = GameObject::Find(std::string("Canvas/Gameplay/") + neighbours[j])
                                   ->GetComponent<RectTransform>()
                                   ->GetWorldRect();
                EXPECT_FALSE(Overlap(a, b)) << neighbours[i] << " runs under " << neighbours[j];
            }
    }
}

}  // namespace

namespace {

// The celebration after a park: the "P" sign pops up on arrival and stays, and GREAT JOB with its
// stars comes over the dimmed HUD a few seconds later. On every window shape a desktop player
// picks (16:9, 16:10, 4:3, 5:4, a tall portrait window, an ultra-wide one) the sign, the words
// and the stars stay on screen and are never drawn across each other or a shown control, and
// the LEVEL CLEARED window that follows stays on screen.
TEST_F(ParkingHudLayoutTest, GreatJobAndItsStarsClearTheSignAndTheControls) {
    const char* others[] = {"Gameplay/GearGroup/Gear",   "Gameplay/GearGroup/GearButton",
                            "Gameplay/Pedals/Gas",       "Gameplay/Pedals/Brake",
                            "Gameplay/OneTouchPedal",    "Gameplay/SteeringWheel",
                            "Gameplay/LeftArrow",        "Gameplay/RightArrow",
                            "Gameplay/PauseButton",      "Gameplay/CameraButton",
                            "Gameplay/HornButton",       "Gameplay/MusicButton",
                            "Gameplay/ResetButton",      "Gameplay/GameplayParking/Damage",
                            "Gameplay/Dashboard/Lights", "Gameplay/Dashboard/Engine",
                            "Gameplay/LevelText"};
    const struct {
        int w, h;
        const char* mode;
    } rows[] = {{640, 480, "Basic Parking"},      {640, 480, "One Touch Parking"},
                {800, 600, "Basic Parking"},      {1024, 768, "Advanced Parking"},
                {1280, 720, "Basic Parking"},     {1280, 720, "One Touch Parking"},
                {1280, 800, "Basic Parking"},     {1440, 900, "One Touch Parking"},
                {1280, 1024, "Basic Parking"},    {1280, 1024, "One Touch Parking"},
                {1920, 1080, "Advanced Parking"}, {720, 1280, "Basic Parking"},
                {768, 1024, "One Touch Parking"}, {2560, 1080, "Basic Parking"},
                {3840, 1080, "Advanced Parking"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " " + r.mode);
        engine::Device::SetScreenSize(r.w, r.h);
        game::MenuSession::modeName = r.mode;
        game::MenuSession::LevelNum = 0;
        engine::SceneManager::SetFlow("mode");
        engine::SceneManager::Get()->LoadNow("Driving School+Pakring");
        Seconds(6);  // the HUD is in
        // Shown as the arrival and the celebration show them (the routines themselves are the
        // parking flow tests' business).
        auto* ui = GameObject::FindObjectOfType<game::UiManager>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->greatJobPanel.get(), nullptr);
        engine::Transform* sign =
            GameObject::Find("Canvas")->transform()->Find("ParkingSignParent");
        ASSERT_NE(sign, nullptr);
        sign->gameObject()->SetActive(true);
        ui->greatJobPanel->SetActive(true);
        for (auto& star : ui->stars)
            if (star) star->SetActive(true);
        Frames(1);

        engine::GameObject* signImage = GameObject::Find("Canvas/ParkingSignParent/ParkingSign");
        ASSERT_NE(signImage, nullptr);
        std::vector<std::pair<std::string, Rect>> drawn = {
            {"the sign", signImage->GetComponent<RectTransform>()->GetWorldRect()},
            {"GREAT JOB", Inked(GameObject::Find("Canvas/GreatJobPanel/Title"))}};
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Star" + std::to_string(i);
            GameObject* star = GameObject::Find("Canvas/GreatJobPanel/Stars/" + name);
            ASSERT_NE(star, nullptr);
            drawn.push_back({name, star->GetComponent<RectTransform>()->GetWorldRect()});
        }
        // LEVEL CLEARED follows the celebration over the same HUD: its window fits too.
        ASSERT_NE(ui->clearedPanel.get(), nullptr);
        ui->clearedPanel->SetActive(true);
        Frames(1);
        GameObject* window = GameObject::Find("Canvas/ClearedPanel/Window");
        ASSERT_NE(window, nullptr);
        const Rect cleared = window->GetComponent<RectTransform>()->GetWorldRect();
        EXPECT_GE(cleared.x, 0.0f) << "LEVEL CLEARED runs off the left";
        EXPECT_LE(cleared.x + cleared.width, static_cast<float>(r.w)) << "... off the right";
        EXPECT_GE(cleared.y, 0.0f);
        EXPECT_LE(cleared.y + cleared.height, static_cast<float>(r.h));
        ui->clearedPanel->SetActive(false);

        for (size_t i = 0; i < drawn.size(); ++i) {
            const auto& [name, rect] = drawn[i];
            EXPECT_GE(rect.x, 0.0f) << name << " is off screen";
            EXPECT_LE(rect.x + rect.width, static_cast<float>(r.w)) << name << " is off screen";
            EXPECT_GE(rect.y, 0.0f) << name << " is off screen";
            EXPECT_LE(rect.y + rect.height, static_cast<float>(r.h)) << name << " is off screen";
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(rect, drawn[j].second))
                    << name << " is drawn across " << drawn[j].first;
            for (const char* o : others) {
                GameObject* other = GameObject::Find(std::string("Canvas/") + o);
                if (!other || !other->activeInHierarchy()) continue;  // not this mode's control
                // A text (the level title) takes up only what its letters cover of its box.
                const Rect theirs = other->GetComponent<engine::ui::Text>()
                                        ? Inked(other)
                                        : other->GetComponent<RectTransform>()->GetWorldRect();
                EXPECT_FALSE(Overlap(rect, theirs)) << name << " is drawn across " << o;
            }
        }
    }
}

}  // namespace
