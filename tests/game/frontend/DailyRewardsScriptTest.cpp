#include <gtest/gtest.h>

#include <string>

#include "tests/game/frontend/MenuScriptSupport.h"

// The daily reward opens on the way into the main menu; claiming it pays the day's prize into
// the coin balance once, and the claim button looks spent until tomorrow.
TEST(DailyRewardsScript, ClaimingPaysThePrizeIntoCoinsOnce) {
    MenuRun r = RunMenuScript(R"S(pref set Coins 120
advance 4.1
tap "Canvas/WelcomeScreen/WelcomeBtn"
advance 7
tap "Canvas/StarterPanel/DriveBtn"
advance 2
expect "Canvas/DailyRewards/Panel".active == true
expect "Canvas/DailyRewards/Panel/Window/ClaimBtn".Button.interactable == true
tap "Canvas/DailyRewards/Panel/Window/ClaimBtn"
frames 2
expect pref.int("Coins") == 170
expect events.count("Reward Claimed  0") == 1
expect "Canvas/DailyRewards/Panel/Window/ClaimBtn".Button.interactable == false
tap "Canvas/DailyRewards/Panel/Window/ClaimBtn"
frames 2
expect pref.int("Coins") == 170
expect "Canvas/DailyRewards/Panel/Window/ClaimBtn/Label".Text.text == "CLAIMED"
)S");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("7 passed, 0 failed"), std::string::npos) << r.out;
}
