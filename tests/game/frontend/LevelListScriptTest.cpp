/*
 * Checks what the level lists show for a given saved progress, by running generated console
 * scripts in the real menu scene. A ListState describes a whole list in three numbers, and Expect
 * turns it into four expect lines per level, which the tests append after the call that selects a
 * mode. The five modes besides DS share one list object, so selecting them in turn also shows that
 * nothing from the previous mode stays on it. The last test earns its progress by having the bot
 * win a level.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/frontend/MenuScriptSupport.h"

// The level lists through the real scene: locks, completed tags and the highlighter from saved
// progress, for every mode on a fresh install and for the worked examples.

namespace {

// The bounds are inclusive level indexes counted from 0, so a completedUpTo of -1 means that no
// level carries a tag.
struct ListState {
    int unlockedUpTo;   // levels 0..this responsive
    int completedUpTo;  // tags on 0..this
    int highlighted;
};

// Expectations for every level of a list, as console lines.
std::string Expect(const std::string& list, int count, ListState s) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The opening quote is left unclosed here because each line below adds a child name, or
        // nothing, before closing the path. With {5, 2, 5}, Level3 is unlocked, has no completed
        // tag and is not highlighted.
        std::string lv = "\"Canvas/" + list + "/Scroll/Viewport/Content/Level" + std::to_string(i);
        const bool locked = i > s.unlockedUpTo;
        out += "expect " + lv + "/Lock\".active == " + (locked ? "true" : "false") + "\n";
        out += "expect " + lv + "\".Button.interactable == " + (locked ? "false" : "true") + "\n";
        out += "expect " + lv +
               "/Completed\".active == " + (i <= s.completedUpTo ? "true" : "false") + "\n";
        out += "expect " + lv +
               "/Highlighter\".active == " + (i == s.highlighted ? "true" : "false") + "\n";
    }
    return out;
}

// Wants the exit status and the summary to agree. The leading space keeps "10 failed" from being
// taken for no failures.
void ExpectPasses(const MenuRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

}  // namespace

// With nothing saved, each mode must come out as {0, -1, 0}: level 0 open and highlighted, the
// rest locked, no tags. One script visits the six modes in turn and leaves each list by its back
// button, so the next mode is chosen from the selection panel as a player would do it.
TEST(LevelListScript, FreshInstallEveryModeShowsOnlyLevelZeroOpen) {
    std::string script =
        std::string(kToMainMenu) + "expect pref.int(\"Coins\") == 0\ncall MainMenuUpdated.Play\n";
    struct Mode {
        const char* name;
        const char* list;
        int count;
    } modes[] = {{"DS", "LevelSelectionDS", 10},
                 {"Basic Parking", "LevelSelectionGeneric", 20},
                 {"Advanced Parking", "LevelSelectionGeneric", 20},
                 {"One Touch Parking", "LevelSelectionGeneric", 20},
                 {"Drawline Parking", "LevelSelectionGeneric", 20},
                 {"Escape Parking", "LevelSelectionGeneric", 20}};
    for (const Mode& m : modes) {
        script += std::string("call MainMenuUpdated.SelectMode \"") + m.name + "\"\n";
        script += std::string("expect \"Canvas/") + m.list + "\".active == true\n";
        script += std::string("expect MainMenuUpdated::modeName == \"") + m.name + "\"\n";
        script += Expect(m.list, m.count, {0, -1, 0});
        script += std::string("tap \"Canvas/") + m.list + "/BackBtn\"\n";
        script += std::string("expect \"Canvas/") + m.list + "\".active == false\n";
    }
    // Only vehicle 0 owned, coins 0, arrows highlighted, sound on.
    script += R"S(tap "Canvas/ModeSelection/BackBtn"
call MainMenuUpdated.Garage
advance 2
expect "Canvas/GaragePanel/TopBar/Coins/CoinsText".text == "0"
expect "Canvas/GaragePanel/SelectBtn".active == true
expect "Canvas/GaragePanel/BuyBtn".active == false
expect "Canvas/SettingsPanel/Window/Buttons".Image.sprite == "CtrlButtonsOn"
expect "Canvas/SettingsPanel/Window/SoundOnBtn/SoundOnTick".active == true
expect "Menu/MenuMusic".AudioSource.mute == false
)S";
    ExpectPasses(RunMenuScript(script));
}

// The saved values are chosen at the edges. DS holds 10 for a list whose last index is 9, so it
// must be cut to 9, and negative values must fall back to the fresh state. Basic Parking has no
// saved keys and is drawn right after One Touch, so tags or open locks left from {5, 2, 5} would
// show up. The highlighter follows the unlocked value, not the completed one.
TEST(LevelListScript, SavedProgressExamples) {
    std::string script = std::string(kToMainMenu) + R"S(pref set "DSLevelsUnlocked" 10
pref set "DSCompleted" 9
pref set "OTLevelsUnlocked" 5
pref set "OTCompleted" 2
pref set "DPLevelsUnlocked" 7
pref set "DPCompleted" 6
pref set "APLevelsUnlocked" -5
pref set "APCompleted" -9
call MainMenuUpdated.Play
call MainMenuUpdated.SelectMode "DS"
)S";
    script += Expect("LevelSelectionDS", 10, {9, 9, 9});
    script += "call MainMenuUpdated.SelectMode \"One Touch Parking\"\n";
    script += Expect("LevelSelectionGeneric", 20, {5, 2, 5});
    script += "call MainMenuUpdated.SelectMode \"Basic Parking\"\n";
    script += Expect("LevelSelectionGeneric", 20, {0, -1, 0});
    // An odd negative save still leaves level 0 playable.
    script += "call MainMenuUpdated.SelectMode \"Advanced Parking\"\n";
    script += Expect("LevelSelectionGeneric", 20, {0, -1, 0});
    // The same generic list redrawn from the Drawline keys.
    script += "call MainMenuUpdated.SelectMode \"Drawline Parking\"\n";
    script += Expect("LevelSelectionGeneric", 20, {7, 6, 7});
    script += R"S(tap "Canvas/LevelSelectionGeneric/Scroll/Viewport/Content/Level5"
expect MainMenuUpdated::LevelNum == 5
expect "Canvas/LevelSelectionGeneric/PlayBtn".active == true
expect "Canvas/LevelSelectionDS/PlayBtn".active == false
)S";
    ExpectPasses(RunMenuScript(script));
}

// Winning level 3 raises the unlocked value from 3 to 4 and the completed one from 2 to 3, and the
// list must then read {4, 3, 4}. The event text says 4 because it counts levels from 1. The scene
// name has to be spelled exactly as it is in the script, since the comparison is on the whole
// text.
TEST(LevelListScript, AWinInTheDrivingSceneShowsOnReturn) {
    std::string script = std::string(kToMainMenu) + R"S(pref set "BPLevelsUnlocked" 3
pref set "BPCompleted" 2
call MainMenuUpdated.Play
call MainMenuUpdated.SelectMode "Basic Parking"
call MainMenuUpdated.SelectLevel 3
call MainMenuUpdated.LoadScene
advance 2.2
expect scene.name == "Driving School+Pakring"
bot play 60
expect bot.result == "won"
expect pref.int("BPLevelsUnlocked") == 4
expect pref.int("BPCompleted") == 3
expect pref.int("Coins") == 400
expect events.count("Basic Parking Mode Level Completed :  4") == 1
call UiManager.Home
advance 2.5
expect scene.name == "Menu"
call MainMenuUpdated.Play
call MainMenuUpdated.SelectMode "Basic Parking"
)S";
    script += Expect("LevelSelectionGeneric", 20, {4, 3, 4});
    ExpectPasses(RunMenuScript(script));
}
