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

namespace {

// The celebration after a park: the "P" sign pops up on arrival and stays, and GREAT JOB with its
// stars comes over the dimmed HUD a few seconds later. The words and the stars are never drawn
// across the sign, the words never across a driving control; the stars clear the controls on
// wide windows (on 4:3 and 5:4 the gear sits too close to the middle for a row of five).
TEST_F(ParkingHudLayoutTest, GreatJobAndItsStarsClearTheSignAndTheControls) {
    const char* others[] = {
        "ParkingSignParent/ParkingSign", "Gameplay/GearGroup/Gear", "Gameplay/GearGroup/GearButton",
        "Gameplay/Pedals/Gas",           "Gameplay/Pedals/Brake",   "Gameplay/OneTouchPedal",
        "Gameplay/SteeringWheel",        "Gameplay/LeftArrow",      "Gameplay/RightArrow"};
    const struct {
        int w, h;
        const char* mode;
    } rows[] = {{640, 480, "Basic Parking"},      {640, 480, "One Touch Parking"},
                {800, 600, "Basic Parking"},      {1280, 720, "Basic Parking"},
                {1280, 720, "One Touch Parking"}, {1280, 1024, "Basic Parking"},
                {1920, 1080, "Advanced Parking"}};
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

        std::vector<std::pair<std::string, Rect>> drawn = {
            {"GREAT JOB", Inked(GameObject::Find("Canvas/GreatJobPanel/Title"))}};
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Star" + std::to_string(i);
            GameObject* star = GameObject::Find("Canvas/GreatJobPanel/Stars/" + name);
            ASSERT_NE(star, nullptr);
            drawn.push_back({name, star->GetComponent<RectTransform>()->GetWorldRect()});
        }
        const bool wide = r.w * 10 >= r.h * 16;
        for (const auto& [name, rect] : drawn) {
            EXPECT_GE(rect.y, 0.0f) << name;
            EXPECT_LE(rect.y + rect.height, static_cast<float>(r.h)) << name << " is off screen";
            for (const char* o : others) {
                const bool sign = std::string(o).starts_with("ParkingSign");
                if (!sign && !wide && name != "GREAT JOB") continue;
                GameObject* other = GameObject::Find(std::string("Canvas/") + o);
                if (!other || !other->activeInHierarchy()) continue;  // not this mode's control
                EXPECT_FALSE(Overlap(rect, other->GetComponent<RectTransform>()->GetWorldRect()))
                    << name << " is drawn across " << o;
            }
        }
    }
}

}  // namespace
