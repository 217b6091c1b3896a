/*
 * Checks that colour tweens and animation tracks change the colour held by UI graphics. Each test
 * builds a small canvas, starts a tween or a clip, lets simulated time run to the middle or past
 * the end, and reads the graphic's colour. The tweens are linear, so the value half way can be
 * worked out, and waits run 0.1 s beyond the end so that final values can be compared exactly.
 */
#include <functional>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using namespace engine::ui;

// Fades and colour changes reach what a canvas draws: pictures, texts and raw images, alone or
// as a whole panel, by tween or by an animation clip's colour track.

TEST_F(UiTest, FadeAndColourTweensDriveEveryKindOfGraphic) {
    struct Row {
        const char* what;
        // Returns the graphic to be tested: the picture already on the object, or a component
        // newly added to it.
        std::function<Graphic*(engine::GameObject*)> add;
    } rows[] = {
        {"image", [](engine::GameObject* go) { return go->GetComponent<Image>(); }},
        {"text", [](engine::GameObject* go) { return go->AddComponent<Text>(); }},
        {"raw image", [](engine::GameObject* go) { return go->AddComponent<RawImage>(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto* canvas = MakeCanvas();
        // Texts and raw images stand alone; the image row uses the rect's own picture.
        auto* go =
            MakeRect("Widget", canvas, {100, 100}, {200, 100}, std::string(r.what) == "image");
        Graphic* g = r.add(go);
        ASSERT_NE(g, nullptr);
        g->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
        engine::TweenOptions o;
        o.ease = engine::EaseType::Linear;
        engine::Tween::FadeTo(go, 0.0f, 1.0f, o);
        // 30 of the 60 frames, so alpha should be near 0.5; the tolerance of 0.03 allows for a
        // step of one frame, about 0.017.
        Seconds(0.5);
        EXPECT_NEAR(g->color.a, 0.5f, 0.03f) << "half way at half time";
        EXPECT_FLOAT_EQ(g->color.r, 0.2f) << "a fade keeps the colour";
        Seconds(0.6);
        EXPECT_FLOAT_EQ(g->color.a, 0.0f);
        EXPECT_FLOAT_EQ(g->drawnColor().a, 0.0f);

        // Starts from the faded graphic, so alpha going from 0 back to 1 shows that a colour tween
        // drives alpha too.
        engine::Tween::ColorTo(go, engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 0.5f, o);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(g->color.r, 1.0f);
        EXPECT_FLOAT_EQ(g->color.g, 0.0f);
        EXPECT_FLOAT_EQ(g->color.a, 1.0f);
        engine::Destroy(canvas);
        Frames(1);
    }
}

TEST_F(UiTest, FadingAPanelFadesItsChildrenAndLeavesButtonTintsAlone) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect("Panel", canvas, {0, 0}, {800, 600});
    auto* btn = MakeRect("Ok", panel, {100, 100}, {200, 100});
    auto* button = btn->AddComponent<Button>();
    button->targetGraphic = btn->GetComponent<Image>();
    // Unlike plain white, 0.9 can be recognised afterwards as the button's own tint.
    button->colors.normalColor = engine::Color(0.9f, 0.9f, 0.9f, 1.0f);
    auto* label = MakeRect("Label", btn, {0, 0}, {200, 100}, false)->AddComponent<Text>();
    Frames(1);
    engine::TweenOptions o;
    o.ease = engine::EaseType::Linear;
    // The options leave includeChildren at its default, which must reach the label two levels down
    // as well as the button.
    engine::Tween::FadeTo(panel, 0.0f, 0.5f, o);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->color.a, 0.0f);
    EXPECT_FLOAT_EQ(btn->GetComponent<Image>()->color.a, 0.0f);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    EXPECT_FLOAT_EQ(btn->GetComponent<Image>()->tint.r, 0.9f) << "the button's tint is its own";

    // Everything is at alpha 0 by now, so a label still at 0 after the panel returns to 1 was left
    // alone.
    o.includeChildren = false;
    engine::Tween::FadeTo(panel, 1.0f, 0.5f, o);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f) << "children stay as they were when asked";
}

// The menu's screen fader: a black picture whose clip dips to opaque and back.
TEST_F(UiTest, AnAnimatedColourTrackDrivesAPicture) {
    // A key holds its time and then red, green, blue and alpha, so [0.5, 0, 0, 0, 1] is opaque
    // black at half a second. The clip does not start by itself; nothing fades until Play is
    // called.
    Load(engine::Value::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fader", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
          {"type": "Image", "color": "#00000000", "raycastTarget": false},
          {"type": "Animation", "playAutomatically": false, "clip": "Dip", "clips": [
            {"name": "Dip", "length": 1.0, "tracks": [
              {"path": "", "property": "color",
               "keys": [[0, 0, 0, 0, 0], [0.5, 0, 0, 0, 1], [1, 0, 0, 0, 0]]}]}]}]}]}]})"));
    auto* fader = engine::GameObject::Find("Canvas/Fader");
    ASSERT_NE(fader, nullptr);
    auto* img = fader->GetComponent<Image>();
    fader->GetComponent<engine::Animation>()->Play("Dip");
    Seconds(0.5);
    EXPECT_GT(img->color.a, 0.9f) << "opaque at the middle of the dip";
    // 1.1 s in all, past the clip's length of 1 s, so the picture should rest at the last key,
    // where alpha is 0.
    Seconds(0.6);
    EXPECT_LT(img->color.a, 0.05f) << "clear again at the end";
}
