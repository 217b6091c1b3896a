/*
 * Checks three menu widgets on objects the tests build themselves, without loading the real menu
 * scene. The level checker and the loading bar are bare components wired by hand, while the notice
 * comes from a small JSON canvas so that its buttons reach it by path. The loading bar's
 * checkpoints are cumulative, because the same bar keeps running between them. The two tables run
 * in order against one live object, so a row can depend on what the row before it left behind.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/GameLevelsChecker.h"
#include "game/frontend/LoadingBarFill.h"
#include "game/frontend/MenuNotice.h"
#include "tests/support/EngineTest.h"

using game::GameLevelsChecker;

class FrontendWidgetTest : public EngineTest {};

TEST_F(FrontendWidgetTest, SetLevelNumClampsToTheLastLevelAndIgnoresNonNumbers) {
    auto* go = Make("Checker");
    auto* checker = go->AddComponent<GameLevelsChecker>();
    auto* field = Make("Field")->AddComponent<engine::ui::InputField>();
    // Row order matters. levelNum is static and a rejected text leaves it alone, so "abc" and
    // "12x" expect the 7 stored by the second row. "25" is cut to 19, the last level.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"25", 19}, {"7", 7}, {"abc", 7}, {"", 7}, {"12x", 7}, {"19", 19}, {"0", 0}};
    for (const Case& c : cases) {
        field->SetText(c.text);
        checker->SetLevelNum(field);
        EXPECT_EQ(GameLevelsChecker::levelNum, c.expected) << '"' << c.text << '"';
    }
    rt->Restart();
    EXPECT_EQ(GameLevelsChecker::levelNum, 0) << "a fresh process starts at level 0";
}

TEST_F(FrontendWidgetTest, LoadingBarRefillsEndlesslyRestingAtFullForAThirdOfASecond) {
    auto* bar = Make("Bar")->AddComponent<engine::ui::Image>();
    bar->fillAmount = 0.0f;
    auto* fill = Make("Driver")->AddComponent<game::LoadingBarFill>();
    fill->loading_bar = bar;
    // At speed 2 the bar fills in 0.5 s and then rests until about 0.83 s. The checkpoints fall at
    // 0.25, 0.55, 0.75 and 0.9 s. By the last one it has been refilling for some 0.07 s, which
    // gives a fill of about 0.13.
    fill->speed = 2;
    Seconds(0.25);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.05f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_TRUE(fill->called);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f) << "still resting";
    Seconds(0.15);
    EXPECT_GT(bar->fillAmount, 0.0f) << "filling again";
    EXPECT_LT(bar->fillAmount, 0.25f) << "restarted from empty";
    EXPECT_FALSE(fill->called);
}

// The notice goes just above the button that was pressed, below it when the top of the screen
// leaves no room, and stays where the designer put it when no button asked for it.
TEST_F(FrontendWidgetTest, TheMenuNoticeSitsBesideThePressedButton) {
    using engine::ui::Rect;
    using engine::ui::RectTransform;
    // Builds one child object as JSON text. The trailing comma belongs to it because another child
    // follows each button, the last of them being Notice.
    auto button = [](const char* name, int y) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "RectTransform", "anchoredPosition": [0, )" +
               std::to_string(y) + R"(], "sizeDelta": [400, 120]}, {"type": "Button", "onClick":
               [{"target": "Canvas/Notice", "type": "MenuNotice", "op": "Show", "arg": "Locked"}]}]},)";
    };
    Load(engine::Value::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [)" + button("Top", 480) +
                              button("Middle", -300) + button("Low", -480) +
                              R"(
        {"name": "Notice", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "MenuNotice", "box": "Canvas/Notice/Box"}],
         "children": [{"name": "Box", "active": false, "components": [{"type": "RectTransform",
            "anchoredPosition": [0, -300], "sizeDelta": [1000, 110]}]}]}]}]})"));
    auto canvasRect = [](const char* path) {
        return engine::GameObject::Find(path)->GetComponent<RectTransform>()->GetCanvasRect();
    };
    const Rect screen = canvasRect("Canvas/Notice");
    // y grows upwards and Rect.y is the lower edge. Middle is centred at -300 and 120 high, so its
    // top is at -240 and the box starts at -216. Top reaches down to 420, so there the box ends at
    // 396. The row without a button comes last, which also shows that the box leaves its place
    // beside Top and returns to the designed one.
    struct Case {
        const char* pressed;  // nullptr: shown by a call, not a button
        bool above;
    } cases[] = {
        {"Canvas/Middle", true}, {"Canvas/Low", true}, {"Canvas/Top", false}, {nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed ? c.pressed : "no button");
        if (c.pressed)
            engine::GameObject::Find(c.pressed)->GetComponent<engine::ui::Button>()->Press();
        else
            engine::GameObject::Find("Canvas/Notice")->GetComponent<game::MenuNotice>()->Show("x");
        const Rect box = canvasRect("Canvas/Notice/Box");
        EXPECT_GE(box.y, screen.y);
        EXPECT_LE(box.y + box.height, screen.y + screen.height);
        if (!c.pressed) {
            EXPECT_FLOAT_EQ(box.center().y, screen.center().y - 300.0f) << "the designed place";
            continue;
        }
        const Rect p = canvasRect(c.pressed);
        if (c.above)
            EXPECT_NEAR(box.y, p.y + p.height + 24.0f, 0.01f);
        else
            EXPECT_NEAR(box.y + box.height, p.y - 24.0f, 0.01f);
    }
}
