#include <gtest/gtest.h>

#include <string>

#include "tests/game/frontend/MenuScriptSupport.h"

// Mouse and keys mixed in the real menu: a button clicked with the pointer does not become the
// keyboard's selection, so the keys that press the selection (Return, Space) press only what the
// keyboard chose, never the clicked button a second time; the arrows still move from there.

TEST(MenuMixedInputScript, AKeyAfterAClickDoesNotPressTheClickedButtonAgain) {
    for (const char* key : {"return", "space"}) {
        SCOPED_TRACE(key);
        const std::string k(key);
        MenuRun r = RunMenuScript("pref set \"Coins\" 0\n" + std::string(kToMainMenu) +
                                  R"S(tap "Canvas/MenuPanel/GarageBtn"
advance 2
expect nav.selected == "Canvas/GaragePanel/SelectBtn"
tap "Canvas/GaragePanel/RightBtn"
advance 1
expect MainMenuUpdated.vehicleNum == 1
expect nav.selected == "Canvas/GaragePanel/BuyBtn"
key )S" + k + " down\nframes 1\nkey " +
                                  k +
                                  R"S( up
advance 1
expect MainMenuUpdated.vehicleNum == 1
expect pref.int("Coins") == 0
key right down
frames 1
key right up
frames 2
expect nav.selected == "Canvas/GaragePanel/FreeCashBtn"
)S");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("6 passed, 0 failed"), std::string::npos) << r.out;
    }
}
