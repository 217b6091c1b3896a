#include <gtest/gtest.h>

#include <string>

#include "tests/game/frontend/MenuScriptSupport.h"

// Keyboard and gamepad play of the menu through the real scene: the selection each panel opens
// on, moving it with the arrows, pressing with return, and Cancel going back one panel.

namespace {

// One press and release of a key, as a player makes it.
std::string Key(const std::string& name) {
    return "key " + name + " down\nframes 1\nkey " + name + " up\nframes 2\n";
}

void ExpectPasses(const MenuRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

const std::string kModes = "Canvas/ModeSelection/ModeScroll/Viewport/Content/Mode";
const std::string kGeneric = "Canvas/LevelSelectionGeneric/Scroll/Viewport/Content/Level";

}  // namespace

TEST(MenuKeyboardScript, FromTheFirstScreenToALevelWithKeysOnly) {
    std::string s = "advance 4.1\n";
    s += "expect nav.selected == \"Canvas/WelcomeScreen/WelcomeBtn\"\n" + Key("return");
    s += "advance 7\nexpect nav.selected == \"Canvas/StarterPanel/DriveBtn\"\n" + Key("return");
    // The daily prize panel opens by itself; Escape puts it away.
    s += "advance 2\nexpect nav.selected == \"Canvas/DailyRewards/Panel/Window/ClaimBtn\"\n";
    s += Key("escape") + "expect \"Canvas/DailyRewards/Panel\".active == false\n";
    s += "expect nav.selected == \"Canvas/MenuPanel/PlayBtn\"\n" + Key("return");
    s += "expect \"Canvas/ModeSelection\".active == true\n";
    s += "expect nav.selected == \"" + kModes + "0\"\n" + Key("right");
    s += "expect nav.selected == \"" + kModes + "1\"\n" + Key("return");
    s += "expect MainMenuUpdated::modeName == \"Basic Parking\"\n";
    // The list opens on the next level to play; choosing it hands the selection to play.
    s += "expect nav.selected == \"" + kGeneric + "0\"\n" + Key("return");
    s += "expect MainMenuUpdated::LevelNum == 0\n";
    s += "expect nav.selected == \"Canvas/LevelSelectionGeneric/PlayBtn\"\n" + Key("return");
    s += "expect \"Canvas/LoadingPanel\".active == true\nadvance 2.2\n";
    s += "expect scene.name == \"Driving School+Pakring\"\n";
    s += "expect \"Canvas/Gameplay/LevelText\".text == \"Basic Parking   Level 1\"\n";
    ExpectPasses(RunMenuScript(s));
}

TEST(MenuKeyboardScript, ListsOpenOnTheNextLevelAndScrollItIntoView) {
    // Level 9 sits past the right edge of the list when it opens; the scroll hint plays first.
    std::string s = "pref set \"BPLevelsUnlocked\" 9\n" + std::string(kToMainMenu);
    s += "call MainMenuUpdated.Play\nframes 2\ncall MainMenuUpdated.SelectMode \"Basic Parking\"\n";
    s += "frames 2\nexpect nav.selected == \"" + kGeneric + "9\"\n";
    s += "expect \"Canvas/LevelSelectionGeneric/Scrollbar\".Scrollbar.value < 1\n";
    s += "advance 1.5\nexpect \"Canvas/LevelSelectionGeneric/Scrollbar\".Scrollbar.value == 1\n";
    // Locked levels are never selected: down from level 8 finds nothing to go to.
    s += Key("left") + "expect nav.selected == \"" + kGeneric + "8\"\n";
    s += Key("down") + "expect nav.selected == \"" + kGeneric + "8\"\n";
    // Back at the start of the row, the list follows the selection to the left edge.
    for (int i = 0; i < 8; ++i) s += Key("left");
    s += "expect nav.selected == \"" + kGeneric + "0\"\n";
    s += "expect \"Canvas/LevelSelectionGeneric/Scrollbar\".Scrollbar.value == 0\n";
    s += Key("return") + "expect MainMenuUpdated::LevelNum == 0\n";
    ExpectPasses(RunMenuScript(s));
}

TEST(MenuKeyboardScript, EscapeGoesBackOnePanelAndTheMainMenuAsksBeforeQuitting) {
    std::string s = std::string(kToMainMenu);
    s += "expect nav.selected == \"Canvas/MenuPanel/PlayBtn\"\n" + Key("down") + Key("down");
    s += "expect nav.selected == \"Canvas/MenuPanel/SettingsBtn\"\n" + Key("return");
    s += "expect nav.selected == \"Canvas/SettingsPanel/Window/SoundOnBtn\"\n" + Key("escape");
    s += "expect \"Canvas/SettingsPanel\".active == false\n";
    // Back on a covered panel, the selection is where the player left it.
    s += "expect nav.selected == \"Canvas/MenuPanel/SettingsBtn\"\n" + Key("escape");
    s += "expect \"Canvas/QuitConfirm\".active == true\n";
    s += "expect nav.selected == \"Canvas/QuitConfirm/Window/NoBtn\"\n" + Key("escape");
    s += "expect \"Canvas/QuitConfirm\".active == false\nexpect \"Canvas/MenuPanel\".active == "
         "true\n";
    // Mode selection and a level list, backed out of with the gamepad's Cancel.
    s += Key("up") + Key("up") + Key("return") + Key("right") + Key("right") + Key("return");
    s += "expect \"Canvas/LevelSelectionGeneric\".active == true\n";
    s += "button Cancel down\nframes 1\nbutton Cancel up\nframes 2\n";
    s += "expect \"Canvas/LevelSelectionGeneric\".active == false\n";
    s += "expect nav.selected == \"" + kModes + "2\"\n" + Key("escape");
    s += "expect \"Canvas/ModeSelection\".active == false\n";
    s += "expect nav.selected == \"Canvas/MenuPanel/PlayBtn\"\n";
    // The garage: left and right on SELECT / BUY change the car (never landing on the free-cash
    // video button), up reaches the on-screen arrow (the left one hides on the first car),
    // Q turns the view, Escape leaves.
    s += Key("down") + Key("return") + "advance 2\n";
    const std::string swap = "advance 1\n";  // the car on the turntable changes over
    s += "expect nav.selected == \"Canvas/GaragePanel/SelectBtn\"\n" + Key("right") + swap;
    s += "expect MainMenuUpdated.vehicleNum == 1\n";
    s += "expect nav.selected == \"Canvas/GaragePanel/BuyBtn\"\n" + Key("right") + swap;
    s += "expect MainMenuUpdated.vehicleNum == 2\n" + Key("left") + swap + Key("left") + swap;
    s += "expect MainMenuUpdated.vehicleNum == 0\n";
    s += "expect nav.selected == \"Canvas/GaragePanel/SelectBtn\"\n" + Key("up");
    s += "expect nav.selected == \"Canvas/GaragePanel/RightBtn\"\n" + Key("return");
    s += "expect MainMenuUpdated.vehicleNum == 1\n";
    s += "key q down\nadvance 0.5\nkey q up\nframes 1\n";
    s += "expect \"GarageCamPivot/GarageCam\".rotate_around_object.dragRotation < -40\n";
    s += Key("escape") + "advance 2\nexpect \"Canvas/GaragePanel\".active == false\n";
    s += "expect \"Canvas/MenuPanel\".active == true\n";
    s += "expect \"GarageCamPivot/GarageCam\".rotate_around_object.dragRotation == 0\n";
    s += "expect nav.selected == \"Canvas/MenuPanel/PlayBtn\"\n";
    ExpectPasses(RunMenuScript(s));
}

// Without a mouse the garage view turns on held Q / E and on the pad's shoulder buttons (its
// d-pad and stick move the selection); both sides at once cancel.
TEST(MenuKeyboardScript, HeldKeysAndShoulderButtonsTurnTheGarageView) {
    struct Row {
        const char* what;
        const char* down;  // console commands pressing, then the same with "up"
        const char* up;
        int side;  // -1 turned left, +1 right, 0 not at all
    } rows[] = {
        {"Q", "key q down\n", "key q up\n", -1},
        {"E", "key e down\n", "key e up\n", 1},
        {"pad LB", "pad lb down\n", "pad lb up\n", -1},
        {"pad RB", "pad rb down\n", "pad rb up\n", 1},
        {"LB and E", "pad lb down\nkey e down\n", "pad lb up\nkey e up\n", 0},
        {"pad X (not a turn)", "pad x down\n", "pad x up\n", 0},
    };
    const std::string view = "\"GarageCamPivot/GarageCam\".rotate_around_object.dragRotation";
    for (const Row& r : rows) {
        std::string s =
            std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/GarageBtn\"\nadvance 2\n";
        s += r.down + std::string("advance 0.5\n") + r.up + "frames 1\n";
        s += r.side < 0   ? "expect " + view + " < -40\n"
             : r.side > 0 ? "expect " + view + " > 40\n"
                          : "expect " + view + " == 0\n";
        SCOPED_TRACE(r.what);
        ExpectPasses(RunMenuScript(s));
    }
}
