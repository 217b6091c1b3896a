/*
 * Drives the runner's UI components on scenes built from inline JSON or by hand. Each test sets up
 * its objects first, then triggers a component by enabling it, pressing a button or calling it,
 * and reads back positions, sounds or the selection. Two tests share one sliding clip, whose x
 * position tells directly how far playback has come.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/modes/zigzag/ZIRAnimateUI.h"
#include "game/modes/zigzag/ZIRGlobalMusic.h"
#include "game/modes/zigzag/ZIRPlaySound.h"
#include "game/modes/zigzag/ZIRSelectButton.h"
#include "game/modes/zigzag/ZIRSkipIntro.h"
#include "tests/support/EngineTest.h"

// The runner's small screen components on hand-made scenes.

using engine::Value;

class ZigzagScreensTest : public EngineTest {};

namespace {
// A panel that slides from x 0 to x 100 in one second.
const char* kSlide = R"({"type": "Animation", "playAutomatically": false, "clip": "Slide",
    "clips": [{"name": "Slide", "length": 1.0, "tracks": [{"path": "", "property": "position",
      "keys": [[0, 0, 0, 0], [1, 100, 0, 0]]}]}]})";
}  // namespace

TEST_F(ZigzagScreensTest, ScreenAnimationsRunOnTheRealClockWhileTheGameIsPaused) {
    Load(Value::parse(
        std::string(R"({"objects": [{"name": "Panel", "active": false, "components": [)") + kSlide +
        R"(, {"type": "ZIRAnimateUI", "introAnimation": "Slide"}]}]})"));
    engine::GameObject* panel = rt->activeScene()->Find("Panel");
    // The panel loads inactive and its clip does not play automatically, so time is already
    // stopped when enabling it starts the slide. On game time x would stay at 0.
    engine::Time::SetTimeScale(0.0f);
    panel->SetActive(true);  // plays on enable
    Seconds(0.5);
    // Half of the one-second slide to 100 is 50, give or take a frame. The next 0.6 s brings the
    // total to 1.1 s, past the clip's end.
    EXPECT_NEAR(panel->transform()->position().x, 50.0f, 3.0f);
    Seconds(0.6);
    EXPECT_NEAR(panel->transform()->position().x, 100.0f, 1e-3f)
        << "ends exactly at the clip's end";
    EXPECT_FALSE(panel->GetComponent<game::ZIRAnimateUI>()->isAnimating);
}

TEST_F(ZigzagScreensTest, HoldingTheSkipButtonJumpsAPlayingIntroAndTheMenuToTheirEnds) {
    Load(Value::parse(
        std::string(R"({"objects": [{"name": "Intro", "components": [)") + kSlide +
        R"(]}, {"name": "Menu", "components": [)" + kSlide +
        R"(]}, {"name": "Skip", "components": [{"type": "ZIRSkipIntro", "introAnimation": "Intro",
                      "menuAnimation": "Menu"}]}]})"));
    engine::GameObject* intro = rt->activeScene()->Find("Intro");
    engine::GameObject* menu = rt->activeScene()->Find("Menu");
    intro->GetComponent<engine::Animation>()->Play();
    menu->GetComponent<engine::Animation>()->Play();
    Seconds(0.2);
    EXPECT_LT(intro->transform()->position().x, 50.0f) << "nothing held, nothing skipped";
    // At 0.2 s the slides stand near x 20, so reaching 100 within two frames has to come from the
    // skip, not from ordinary playback.
    engine::Input::InjectButton("Fire1", true);
    Frames(2);
    EXPECT_NEAR(intro->transform()->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(menu->transform()->position().x, 100.0f, 1e-3f);
}

TEST_F(ZigzagScreensTest, ButtonSoundsPlayOnTheTaggedSourceByIndexNameOrChance) {
    auto* sound = Make("Audio");
    sound->tag = "Sound";
    auto* src = sound->AddComponent<engine::AudioSource>();
    auto* player = Make("Btn")->AddComponent<game::ZIRPlaySound>();
    player->audioList = {"click", "coin"};
    player->playOnStart = false;
    Frames(1);
    EXPECT_FALSE(src->isPlaying()) << "not on start when told not to";
    player->PlaySoundAt(1);
    player->PlaySoundAt(2);  // one past the end: nothing
    player->PlaySoundNamed("whoosh");
    player->PlaySound();
    auto shots = src->TakeOneShots();
    // Index 1, the name and the chance pick give one shot each; "whoosh" plays although it is not
    // in audioList. Taking the shots also empties the source, which the last check relies on.
    ASSERT_EQ(shots.size(), 3u);
    player->audioSourceTag = "";
    player->PlaySound();
    EXPECT_TRUE(src->TakeOneShots().empty()) << "no tag, no sound";
}

TEST_F(ZigzagScreensTest, AScreenOpensWithItsButtonSelectedAndTheFirstMusicOutlivesTheSceneAlone) {
    const Value doc = Value::parse(R"({"objects": [
        {"name": "Music", "tag": "Music", "components": [{"type": "ZIRGlobalMusic"}]},
        {"name": "Screen", "active": false, "components": [{"type": "ZIRSelectButton", "selectedButton": "Screen/Play"}],
         "children": [{"name": "Play", "components": [{"type": "Button"}]}]}]})");
    Load(doc);
    Frames(1);
    rt->activeScene()->Find("Screen")->SetActive(true);
    auto* es = engine::ui::EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_EQ(es->currentSelectedGameObject(), rt->activeScene()->Find("Screen/Play"));
    // The same document brings a second Music object; the frames after it give the surplus one
    // time to go.
    Load(doc);
    Frames(2);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Music").size(), 1u);
}
