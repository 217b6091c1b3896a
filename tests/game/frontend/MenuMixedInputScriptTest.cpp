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
    const std::vector<MenuCase> cases = {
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
    ExpectMenuCasesPass(cases, kToMainMenu);
}

// The keys' choice is drawn once the keys or a pad work the menu, never for a player who only
// clicks: after taps, PLAY (and a level list's play control) is still the choice that Return and
// the arrows start from, but it shows no outline beside the faint one under the mouse.
TEST(MenuMixedInputScript, TheKeysChoiceShowsOnlyOnceTheKeysOrAPadAreUsed) {
    auto focus = [](const std::string& button) {
        return "\"Canvas/" + button + "/Focus\".Image.tint.a";
    };
    auto press = [](const std::string& kind, const std::string& name) {
        return kind + " " + name + " down\nframes 1\n" + kind + " " + name + " up\nframes 2\n";
    };
    const std::string play = focus("MenuPanel/PlayBtn");
    const std::string garage = focus("MenuPanel/GarageBtn");
    const std::string mode0 = focus("ModeSelection/ModeScroll/Viewport/Content/Mode0");
    // The same opening by keys only: Return through the first screens, Escape for the prize.
    const std::string keysToMainMenu = "advance 4.1\n" + press("key", "return") + "advance 7\n" +
                                       press("key", "return") + "advance 2\n" +
                                       press("key", "escape");
    const std::vector<MenuCase> cases = {
        {"clicks only: PLAY is the choice, undrawn, beside the hover",
         std::string(kToMainMenu) + "move 400 365\nframes 2\n" +
             "expect nav.selected == \"Canvas/MenuPanel/PlayBtn\"\nexpect " + play +
             " == 0\nexpect " + garage + " == 0.3333\n",
         3},
        {"clicks only: the level list's play control, undrawn",
         std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/PlayBtn\"\nadvance 1\n" +
             "tap \"Canvas/ModeSelection/ModeScroll/Viewport/Content/Mode1\"\nadvance 2\n" +
             "tap \"Canvas/LevelSelectionGeneric/Scroll/Viewport/Content/Level0\"\nframes 2\n" +
             "expect nav.selected == \"Canvas/LevelSelectionGeneric/PlayBtn\"\nexpect " +
             focus("LevelSelectionGeneric/PlayBtn") + " == 0\n",
         2},
        {"after clicks, the first Return still presses PLAY",
         std::string(kToMainMenu) + press("key", "return") +
             "expect \"Canvas/ModeSelection\".active == true\nexpect " + mode0 + " == 1\n",
         2},
        {"after clicks, the first arrow still moves on from PLAY",
         std::string(kToMainMenu) + press("key", "down") +
             "expect nav.selected == \"Canvas/MenuPanel/GarageBtn\"\nexpect " + garage +
             " == 1\nexpect " + play + " == 0\n",
         3},
        {"the pad's A counts as the keys",
         std::string(kToMainMenu) + press("button", "Submit") + "expect " + mode0 + " == 1\n", 1},
        {"any other pad button counts too",
         std::string(kToMainMenu) + press("pad", "x") + "expect " + play + " == 1\n", 1},
        {"a modifier alone does not (Alt+Tab back into the window)",
         std::string(kToMainMenu) + press("key", "\"left alt\"") + "expect " + play + " == 0\n", 1},
        {"keys only: PLAY drawn from the start", keysToMainMenu + "expect " + play + " == 1\n", 1},
        {"a mouse moved by a keyboard player leaves the choice drawn",
         keysToMainMenu + "move 400 365\nframes 2\nexpect " + play + " == 1\nexpect " + garage +
             " == 0.3333\n",
         2},
        {"a click after the keys hides it again",
         keysToMainMenu + "tap 1500 1000\nframes 2\nexpect " + play + " == 0\n" +
             press("key", "down") + "expect " + garage + " == 1\n",
         2},
    };
    ExpectMenuCasesPass(cases);
}
