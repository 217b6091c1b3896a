#include <gtest/gtest.h>

#include <string>

#include "tests/game/frontend/MenuScriptSupport.h"

// Mouse and keys mixed in the real menu: a button clicked with the pointer does not become the
// keyboard's selection, so the keys that press the selection (Return, Space) press only what the
// keyboard chose, never the clicked button a second time; the arrows still move from there (up
// to the on-screen arrows: left and right on BUY change the car).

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
key up down
frames 1
key up up
frames 2
expect nav.selected == "Canvas/GaragePanel/LeftBtn"
)S");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("6 passed, 0 failed"), std::string::npos) << r.out;
    }
}

// A mouse over a menu button shows its outline faintly (hover); pressing and the keyboard's
// choice show it stronger, and a finger, which has no hover, shows nothing. Hover follows what
// is under a still mouse when a panel opens over the button.
TEST(MenuMixedInputScript, AMouseOverAButtonShowsItsOutlineFaintly) {
    const std::string garage = "\"Canvas/MenuPanel/GarageBtn\"";
    const std::string settings = "\"Canvas/MenuPanel/SettingsBtn\"";
    // The outline's alpha in each state: hidden, hovered, pressed, chosen by the keys.
    const std::string outline = "\"Canvas/MenuPanel/GarageBtn/Focus\".Image.tint";
    struct Case {
        const char* name;
        std::string steps;
        int expects;
    } cases[] = {
        {"over a button",
         "move 400 365\nframes 2\nexpect " + garage + ".Button.hovered == true\nexpect " + outline +
             " == (1, 1, 1, 0.3333)\nexpect " + settings + ".Button.hovered == false\n",
         3},
        {"moved on to the next button",
         "move 400 365\nframes 2\nmove 400 486\nframes 2\nexpect " + garage +
             ".Button.hovered == false\nexpect " + outline + " == (1, 1, 1, 0)\nexpect " +
             settings + ".Button.hovered == true\n",
         3},
        {"off every button",
         "move 400 365\nframes 2\nmove 1500 1000\nframes 2\nexpect " + garage +
             ".Button.hovered == false\nexpect " + outline + " == (1, 1, 1, 0)\n",
         2},
        {"pressed shows stronger than hovered",
         "move 400 365\nframes 2\npress 400 365\nframes 2\nexpect " + outline +
             " == (1, 1, 1, 0.6)\nrelease\nframes 1\n",
         1},
        {"the keys' choice shows stronger than hovered",
         "move 400 365\nframes 2\nkey down down\nframes 1\nkey down up\nframes 2\nexpect "
         "nav.selected == \"Canvas/MenuPanel/GarageBtn\"\nexpect " +
             outline + " == (1, 1, 1, 1)\n",
         2},
        {"a finger has no hover",
         "device pointer touch\nmove 400 365\nframes 2\nexpect " + garage +
             ".Button.hovered == false\nexpect " + outline + " == (1, 1, 1, 0)\n",
         2},
        {"a touch takes the hover away",
         "move 400 365\nframes 2\ndevice pointer touch\nframes 2\nexpect " + garage +
             ".Button.hovered == false\n",
         1},
        {"a panel opening under a still mouse",
         "move 400 365\nframes 2\ncall " + settings + " Button.Press\nadvance 1\nexpect " +
             "\"Canvas/MenuPanel\".activeInHierarchy == true\nexpect " + garage +
             ".Button.hovered == false\nexpect " + outline + " == (1, 1, 1, 0)\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun r = RunMenuScript(std::string(kToMainMenu) + c.steps);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(std::to_string(c.expects) + " passed, 0 failed"), std::string::npos)
            << r.out;
    }
}
