#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/dailyrewards/DailyRewards.h"
#include "tests/support/EngineTest.h"

// The daily-rewards package over several days: one payout into the coin balance per day, and a
// claim button that looks spent until the next prize waits, then as it was designed again.

namespace {

class DailyRewardsTest : public EngineTest {
protected:
    void SetUp() override {
        Load(engine::Value::parse(R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Daily", "components": [{"type": "DailyRewards", "prizes": [50, 100],
                 "claimButton": "Canvas/Daily/Panel/Claim", "spentCaption": "SEE YOU TOMORROW",
                 "openWhenReady": false, "dayOverride": 10}],
             "children": [{"name": "Panel", "active": false, "children": [
               {"name": "Claim", "components": [
                  {"type": "RectTransform"}, {"type": "Image", "color": "#FFAA00FF"},
                  {"type": "Button", "onClick": [
                     {"target": "Canvas/Daily", "type": "DailyRewards", "op": "Claim"}]}],
                "children": [{"name": "Label", "components": [
                  {"type": "RectTransform"}, {"type": "Text", "text": "CLAIM"}]}]}]}]}]}]})"));
        auto* root = engine::GameObject::Find("Canvas/Daily");
        daily = root->GetComponent<sdk::DailyRewards>();
        // The panel starts hidden, as in the menu: found through the tree, not by a search.
        auto* claim = root->transform()->Find("Panel/Claim")->gameObject();
        button = claim->GetComponent<engine::ui::Button>();
        face = claim->GetComponent<engine::ui::Image>();
        label = claim->transform()->Find("Label")->gameObject()->GetComponent<engine::ui::Text>();
        Frames(1);
    }
    sdk::DailyRewards* daily = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Image* face = nullptr;
    engine::ui::Text* label = nullptr;
};

TEST_F(DailyRewardsTest, OnePrizePerDayIntoCoinsAndAButtonThatLooksSpentUntilTomorrow) {
    const engine::Color ready(1.0f, 170.0f / 255.0f, 0.0f, 1.0f);
    struct Step {
        int day;
        int claims;  // presses of the claim button that day
        int coins;   // balance afterwards
        bool spent;  // how the button looks afterwards
    } steps[] = {
        {10, 2, 50, true},   // the second press the same day pays nothing
        {10, 0, 50, true},   // reopened the same day: still spent
        {11, 0, 50, false},  // a new day: the designed caption and colour are back
        {11, 1, 150, true},  // the next prize
        {12, 1, 200, true},  // past the last prize the round starts again
        {9, 1, 300, true},   // a clock set back is another day, not a lock-out
    };
    engine::PlayerPrefs::SetInt("Coins", 0);
    for (const Step& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.day));
        daily->dayOverride = s.day;
        daily->Open();
        for (int i = 0; i < s.claims; ++i) button->Press();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), s.coins);
        EXPECT_EQ(button->interactable, !s.spent);
        EXPECT_EQ(label->text, s.spent ? "SEE YOU TOMORROW" : "CLAIM");
        const engine::Color want = s.spent ? daily->spentColor : ready;
        EXPECT_NEAR(face->color.r, want.r, 1e-3f);
        EXPECT_NEAR(face->color.g, want.g, 1e-3f);
        EXPECT_NEAR(face->color.b, want.b, 1e-3f);
    }
    EXPECT_EQ(sdk::AnalyticsSdk::Count("Reward Claimed  0"), 2);
    EXPECT_EQ(sdk::AnalyticsSdk::Count("Reward Claimed  1"), 2);
}

}  // namespace
