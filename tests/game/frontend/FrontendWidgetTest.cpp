#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/frontend/GameLevelsChecker.h"
#include "game/frontend/LoadingBarFill.h"
#include "tests/support/EngineTest.h"

using game::GameLevelsChecker;

class FrontendWidgetTest : public EngineTest {};

TEST_F(FrontendWidgetTest, SetLevelNumClampsToTheLastLevelAndIgnoresNonNumbers) {
    auto* go = Make("Checker");
    auto* checker = go->AddComponent<GameLevelsChecker>();
    auto* field = Make("Field")->AddComponent<engine::ui::InputField>();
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
