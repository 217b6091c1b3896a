/*
 * Drives scrollbars, text boxes and buttons through injected pointer, key, axis and button input,
 * then checks their values, layout, selection and clicks. The tests build their widgets on a
 * canvas, or load them from scene data, and run a frame before sending input. Input takes effect
 * as frames are stepped, so each press, move or release is followed by one. Where a widget should
 * notify someone, a UiProbe listener records the calls and their arguments.
 */
#include <vector>

#include "engine/core/Call.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using namespace engine::ui;

namespace {
// Builds an entry for a widget's event list, aimed at a UiProbe operation. No argument is set
// here; the tests expect the widget's own value to arrive instead, such as 0.5 from the scrollbar
// or "4205" from the text box.
engine::Call CallTo(engine::GameObject* target, const std::string& op) {
    engine::Call c;
    c.target = target;
    c.type = "UiProbe";
    c.op = op;
    return c;
}
}  // namespace

TEST_F(UiTest, ScrollbarMovesByCodeAndByDrag) {
    auto* canvas = MakeCanvas();
    auto* listener = Make("Listener")->AddComponent<UiProbe>();
    auto* barGo = MakeRect("Bar", canvas, {100, 100}, {1000, 40});
    auto* area = MakeRect("Sliding Area", barGo, {0, 0}, {0, 0}, false);
    // With zero size and anchors from (0,0) to (1,1), the area fills the bar, so the handle's
    // track is the full 1000 px.
    area->GetComponent<RectTransform>()->anchorMax = {1, 1};
    auto* handle = MakeRect("Handle", area, {0, 0}, {0, 0});
    auto* bar = barGo->AddComponent<Scrollbar>();
    // The handle takes a fifth of the track, 200 px, which leaves 800 px of travel: its left edge
    // sits at 100 + value * 800.
    bar->size = 0.2f;
    bar->handleRect = handle->GetComponent<RectTransform>();
    bar->onValueChanged.push_back(CallTo(listener->gameObject(), "SetNumber"));
    Frames(1);
    EXPECT_TRUE(listener->numbers.empty()) << "the starting value is not a change";

    // SetValue must move the handle and call the listener at once: no frame runs before the checks
    // below.
    bar->SetValue(0.5f);
    Rect h = handle->GetComponent<RectTransform>()->GetWorldRect();
    EXPECT_NEAR(h.x, 100.0f + 0.5f * 800.0f, 1e-3f);
    EXPECT_NEAR(h.width, 200.0f, 1e-3f);
    ASSERT_EQ(listener->numbers.size(), 1u);
    EXPECT_FLOAT_EQ(listener->numbers[0], 0.5f);

    // A plain field write is noticed only when a frame runs, and must still count as a change for
    // the listener.
    bar->value = 1.0f;  // game code writing the field directly
    Frames(1);
    EXPECT_NEAR(handle->GetComponent<RectTransform>()->GetWorldRect().x, 900.0f, 1e-3f);
    ASSERT_EQ(listener->numbers.size(), 2u);

    // Dragging the handle 200 px back over 800 px of travel takes a quarter off.
    engine::Input::InjectPointerDown(0, {1000, 120});
    // At value 1 the handle covers x 900 to 1100, so the press at 1000 lands on its middle.
    Frames(1);
    engine::Input::InjectPointerMove(0, {900, 120});
    Frames(1);
    engine::Input::InjectPointerMove(0, {800, 120});
    Frames(1);
    engine::Input::InjectPointerUp(0);
    Frames(1);
    EXPECT_NEAR(bar->value, 0.75f, 1e-4f);
    EXPECT_NEAR(handle->GetComponent<RectTransform>()->GetWorldRect().x, 100.0f + 0.75f * 800.0f,
                1e-2f);
    bar->SetValue(3.0f);
    EXPECT_FLOAT_EQ(bar->value, 1.0f) << "values stay in 0..1";
}

// A bar in steps (a volume slider in 5 % steps) follows a slow drag: each small movement is
// less than half a step, and rounding each one away left the handle where it was. The first
// pixels, before the movement counted as a drag, are not lost either.
TEST_F(UiTest, AScrollbarInStepsFollowsASlowDrag) {
    auto* canvas = MakeCanvas();
    auto* barGo = MakeRect("Bar", canvas, {100, 100}, {1000, 40});
    auto* handle = MakeRect("Handle", barGo, {0, 0}, {0, 0});
    auto* bar = barGo->AddComponent<Scrollbar>();
    bar->size = 0.2f;  // 800 px of travel; at 0.5 the handle's middle is at x 600
    bar->handleRect = handle->GetComponent<RectTransform>();
    // One drag from the middle of the bar. Every leg repeats the same movement, and the direction
    // flips between legs.
    struct Drag {
        const char* name;
        // Number of positions the value can take, ends included: 21 gives steps of 0.05, or 40 px
        // of travel. 0 leaves the value continuous.
        int steps;
        float step;             // pixels per movement, signed
        std::vector<int> legs;  // movements one way, then the other, ...
        float expect;
    };
    // Expected values are 0.5 plus pixels moved over 800. 100 moves of 2 px add 0.25, and 120
    // moves of -1 px take off 0.15. In the last row 25 moves of 20 px reach x 1100, which would be
    // 1.125 and is held at 1; 9 moves back reach x 920, and 320 / 800 gives 0.9.
    const Drag drags[] = {
        {"slowly right", 21, 2, {100}, 0.75f},
        {"slowly left", 21, -1, {120}, 0.35f},
        {"no steps: the pixels before the drag counted", 0, 1, {100}, 0.625f},
        // Past the end the handle waits at 1 and comes back when the pointer is over it again.
        {"past the end and back", 21, 20, {25, 9}, 0.9f},
    };
    for (const Drag& d : drags) {
        bar->numberOfSteps = d.steps;
        // Puts the handle's middle back at x 600, where the press below lands, so every drag
        // starts alike.
        bar->SetValue(0.5f);
        Frames(1);
        engine::Input::InjectPointerDown(0, {600, 120});
        Frames(1);
        float x = 600, step = d.step;
        for (int moves : d.legs) {
            for (int i = 0; i < moves; ++i) {
                x += step;
                engine::Input::InjectPointerMove(0, {x, 120});
                Frames(1);
            }
            step = -step;
        }
        engine::Input::InjectPointerUp(0);
        Frames(1);
        EXPECT_NEAR(bar->value, d.expect, 1e-4f) << d.name;
        // The 20 px tolerance is half of a 40 px step, the furthest that rounding to a step can
        // pull the handle from the pointer.
        EXPECT_NEAR(handle->GetComponent<RectTransform>()->GetWorldRect().center().x, x, 20.0f)
            << d.name << ": the handle stays under the pointer, within half a step";
    }
}

// A slider's fill runs from the end its 0 sits at to the handle's middle, in every direction,
// and follows the value however it is set.
TEST_F(UiTest, AScrollbarFillReachesTheHandlesMiddle) {
    auto* canvas = MakeCanvas();
    // A square bar, so the same fractions hold for horizontal and vertical directions.
    auto* barGo = MakeRect("Bar", canvas, {100, 100}, {1000, 1000});
    auto* fill = MakeRect("Fill", barGo, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    auto* handle = MakeRect("Handle", barGo, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    auto* bar = barGo->AddComponent<Scrollbar>();
    bar->size = 0.2f;
    bar->handleRect = handle;
    bar->fillRect = fill;
    struct Case {
        ScrollDirection direction;
        float value;
        // Index into the anchor vectors: 0 for x, 1 for y.
        int axis;
        float min, max;  // the fill's anchors on that axis
    };
    // The handle's middle lies at value * 0.8 + 0.1 from the end where 0 sits: 0.25 gives 0.3, and
    // 1 gives 0.9. For RightToLeft that end is the high one, so 0.25 puts the fill's lower anchor
    // at 1 - 0.3 = 0.7.
    for (const Case c : {Case{ScrollDirection::LeftToRight, 0.25f, 0, 0.0f, 0.3f},
                         Case{ScrollDirection::LeftToRight, 0.0f, 0, 0.0f, 0.1f},
                         Case{ScrollDirection::RightToLeft, 0.25f, 0, 0.7f, 1.0f},
                         Case{ScrollDirection::BottomToTop, 1.0f, 1, 0.0f, 0.9f},
                         Case{ScrollDirection::TopToBottom, 0.5f, 1, 0.5f, 1.0f}}) {
        bar->direction = c.direction;
        bar->value = c.value;  // written directly, as game code may
        Frames(1);
        const float handleMiddle = (handle->anchorMin[c.axis] + handle->anchorMax[c.axis]) * 0.5f;
        EXPECT_NEAR(fill->anchorMin[c.axis], c.min, 1e-4f) << static_cast<int>(c.direction);
        EXPECT_NEAR(fill->anchorMax[c.axis], c.max, 1e-4f) << static_cast<int>(c.direction);
        // Picks the fill's moving edge: its upper anchor when the fill starts at 0, otherwise its
        // lower one.
        EXPECT_NEAR(c.min == 0.0f ? fill->anchorMax[c.axis] : fill->anchorMin[c.axis], handleMiddle,
                    1e-4f);
    }
}

// Typed keys pass through the integer filter and the length limit, and the result reaches the
// label, the number reading and the end-of-edit listener.
TEST_F(UiTest, InputFieldReadsAsAWholeNumber) {
    auto* canvas = MakeCanvas();
    auto* listener = Make("Listener")->AddComponent<UiProbe>();
    auto* go = MakeRect("Amount", canvas, {100, 100}, {300, 60});
    auto* label = MakeRect("Text", go, {0, 0}, {300, 60}, false)->AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 4;
    field->textComponent = label;
    field->onEndEdit.push_back(CallTo(listener->gameObject(), "SelectMode"));
    Frames(1);

    Tap({200, 130});
    ASSERT_TRUE(field->isFocused());
    // The text grows 4, 42, 427, drops back to 42, then 420 and 4205. The "x" and the space leave
    // no trace, and the 9 would be a fifth character.
    for (const char* k : {"4", "x", "2", "space", "7", "backspace", "0", "5", "9"}) Key(k);
    EXPECT_EQ(field->text(), "4205") << "letters dropped, backspace applied, cut at the limit";
    EXPECT_EQ(field->intValue(), 4205);
    EXPECT_EQ(label->text, "4205");
    Key("return");
    EXPECT_FALSE(field->isFocused());
    // Exactly one call: typing itself must not fire onEndEdit, only the Return that ends it.
    ASSERT_EQ(listener->texts.size(), 1u);
    EXPECT_EQ(listener->texts[0], "4205");

    // Four characters, so the limit cuts nothing; the minus sign counts and the trailing letter
    // does not spoil the number.
    field->SetText("-12a");
    EXPECT_EQ(field->intValue(), -12);
    // Empty text holds no number, so intValue gives back the fallback passed to it.
    field->SetText("");
    EXPECT_EQ(field->intValue(7), 7);
}

// Walks a column of three buttons, the middle one disabled, by arrow key, axis and Tab, and
// presses the selection by Return and by the Submit button.
TEST_F(UiTest, KeyboardNavigationReachesAButtonAndPressesIt) {
    auto* canvas = MakeCanvas();
    Button* buttons[3];
    const char* names[] = {"Play", "Garage", "Settings"};
    // Screen y grows upwards, so the falling y values 700, 500 and 300 put Play at the top.
    for (int i = 0; i < 3; ++i)  // a column, top to bottom
        buttons[i] = MakeRect(names[i], canvas, {800, 700.0f - i * 200.0f}, {300, 100})
                         ->AddComponent<Button>();
    buttons[1]->interactable = false;  // skipped by navigation
    auto* es = EventSystem::current();
    Frames(1);

    Key("down");
    EXPECT_EQ(es->currentSelectedGameObject(), buttons[0]->gameObject())
        << "first press selects the top one";
    Key("down");
    EXPECT_EQ(es->currentSelectedGameObject(), buttons[2]->gameObject());
    Key("return");
    EXPECT_EQ(buttons[2]->clickCount(), 1);
    EXPECT_EQ(buttons[0]->clickCount(), 0);

    // Held for one frame and then returned to zero, the axis makes a single move: from Settings up
    // past the disabled Garage to Play.
    engine::Input::InjectAxis("Vertical", 1.0f);  // gamepad d-pad up
    Frames(1);
    engine::Input::InjectAxis("Vertical", 0.0f);
    Frames(1);
    EXPECT_EQ(es->currentSelectedGameObject(), buttons[0]->gameObject());
    Key("tab");
    EXPECT_EQ(es->currentSelectedGameObject(), buttons[2]->gameObject());
    // Submit acts on the selection as Return did, taking the count for Settings from 1 to 2.
    engine::Input::InjectButton("Submit", true);
    Frames(1);
    engine::Input::InjectButton("Submit", false);
    Frames(1);
    EXPECT_EQ(buttons[2]->clickCount(), 2);
}

// Mouse and keys mixed: a press by pointer never leaves the keyboard's selection on the pressed
// button, so the key that presses the selection does not press it again.
TEST_F(UiTest, AButtonPressedByPointerIsNotPressedAgainByTheKeys) {
    struct Row {
        const char* what;
        const char* navigateFirst;  // a key pressed before the tap, or ""
        const char* pressKey;
        // In the last row the key clicks Top, which is still selected, while Bottom keeps the one
        // click from the tap: 1 and 1.
        int topClicks, bottomClicks;  // after the tap on the bottom button and the key
    } rows[] = {
        {"tap then Return", "", "return", 0, 1},
        {"tap then Space", "", "space", 0, 1},
        {"keys chose the top one, then a tap below", "down", "return", 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto* canvas = MakeCanvas();
        auto* top = MakeRect("Top", canvas, {800, 700}, {300, 100})->AddComponent<Button>();
        auto* bottom = MakeRect("Bottom", canvas, {800, 300}, {300, 100})->AddComponent<Button>();
        auto* es = EventSystem::current();
        Frames(1);
        // An empty string means no key is sent before the tap.
        if (*r.navigateFirst) Key(r.navigateFirst);
        engine::GameObject* before = es->currentSelectedGameObject();
        // The centre of Bottom, which covers x 800 to 1100 and y 300 to 400.
        Tap({950, 350});
        EXPECT_EQ(es->currentSelectedGameObject(), before) << "the tap leaves the selection be";
        Key(r.pressKey);
        EXPECT_EQ(top->clickCount(), r.topClicks);
        EXPECT_EQ(bottom->clickCount(), r.bottomClicks);
        // The keys still navigate after the pointer was used.
        es->SetSelectedGameObject(nullptr);
        // With nothing selected even "up" picks the top button, as "down" does in the test above.
        Key("up");
        EXPECT_EQ(es->currentSelectedGameObject(), top->gameObject());
        // Every row builds its own page at the same place, so the old one has to go before the
        // next is made.
        engine::Destroy(canvas);
        Frames(1);
    }
}

// The counterpart to the test above: a button leaves the selection alone when tapped, yet a text
// box being typed in must still lose focus.
TEST_F(UiTest, PressingAButtonEndsTypingInATextBox) {
    auto* canvas = MakeCanvas();
    auto* box = MakeRect("Name", canvas, {100, 100}, {300, 60});
    box->AddComponent<Text>();
    auto* field = box->AddComponent<InputField>();
    field->textComponent = box->GetComponent<Text>();
    auto* ok = MakeRect("Ok", canvas, {100, 400}, {300, 100})->AddComponent<Button>();
    Frames(1);
    Tap({200, 130});
    ASSERT_TRUE(field->isFocused()) << "a text box takes the selection from a pointer";
    Key("a");
    Tap({200, 450});
    EXPECT_EQ(ok->clickCount(), 1);
    EXPECT_FALSE(field->isFocused());
    Key("b");
    EXPECT_EQ(field->text(), "a") << "keys after the button press do not type into the box";
}

// Loads a button whose click list holds two calls with fixed arguments, one text and one number,
// and expects a single tap to run both.
TEST_F(UiTest, ClickListFromSceneDataCallsAnOperationWithATextArgument) {
    Load(engine::Value::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Menu", "components": [{"type": "UiProbe"}]},
        {"name": "DSBtn", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 120],
           "anchoredPosition": [200, -100]},
          {"type": "Image", "sprite": "ButtonRounded", "imageType": "Sliced", "color": [0.2, 0.6, 1, 1]},
          {"type": "Button", "targetGraphic": ".", "onClick": [
            {"target": "Canvas/Menu", "type": "UiProbe", "op": "SelectMode", "arg": "DS"},
            {"target": "Canvas/Menu", "type": "UiProbe", "op": "SetNumber", "arg": 3}]}]}]}]})"));
    Frames(1);
    auto* menu = engine::GameObject::Find("Canvas/Menu")->GetComponent<UiProbe>();
    auto* btn = engine::GameObject::Find("Canvas/DSBtn");
    // Asks the router where to tap rather than working it out from the layout; the checks below
    // confirm that point. The button hangs from the centre of the canvas, (960,540), offset by
    // (200,-100), which gives (1160,440).
    auto where = engine::PointerRouter::Get()->Locate(btn);
    ASSERT_TRUE(where.has_value());
    EXPECT_NEAR(where->x, 960.0f + 200.0f, 1e-3f);
    EXPECT_NEAR(where->y, 540.0f - 100.0f, 1e-3f);
    Tap(*where);
    // One entry per list call: the tap must run each of them once, with the argument from the
    // scene data.
    ASSERT_EQ(menu->texts.size(), 1u);
    EXPECT_EQ(menu->texts[0], "DS");
    ASSERT_EQ(menu->numbers.size(), 1u);
    EXPECT_FLOAT_EQ(menu->numbers[0], 3.0f);

    // A misspelt operation fails the load, saying where.
    EXPECT_THROW(Load(engine::Value::parse(
                     R"({"objects": [{"name": "M", "components": [{"type": "UiProbe"}]},
      {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "M", "type": "UiProbe", "op": "Nope"}]}]}]})")),
                 engine::DataError);
}
