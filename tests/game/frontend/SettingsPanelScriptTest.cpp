#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Value.h"
#include "tests/game/frontend/MenuScriptSupport.h"

namespace fs = std::filesystem;

#define EXPECT_SCRIPT_PASSES(r)                                             \
    do {                                                                    \
        EXPECT_EQ((r).status, 0) << (r).out;                                \
        EXPECT_NE((r).out.find(" 0 failed"), std::string::npos) << (r).out; \
    } while (0)

namespace {

const char* kPanel = "Canvas/SettingsPanel/Window/";
const char* kRows = "Canvas/ControlsPanel/Scroll/Viewport/Content/";

struct SettingsFile {
    SettingsFile() {
        path = fs::temp_directory_path() / ("curbside-panel-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(++n) + ".json");
        fs::remove(path);
    }
    ~SettingsFile() {
        fs::remove(path);
        for (const auto& e : fs::directory_iterator(path.parent_path()))
            if (e.path().filename().string().rfind(path.filename().string(), 0) == 0)
                fs::remove(e.path());
    }
    engine::Value Json() const {
        std::ifstream in(path);
        return engine::Value::parse(in, nullptr, false);
    }
    std::string Arg() const { return "--settings " + path.string(); }
    fs::path path;
    static inline int n = 0;
};

std::string Press(const std::string& key) {
    return "key " + key + " down\nframes 1\nkey " + key + " up\nframes 2\n";
}
std::string Pad(const std::string& button) {
    return "pad " + button + " down\nframes 1\npad " + button + " up\nframes 2\n";
}

}  // namespace

// The sliders' - and + move the music and effects levels by a tenth, the menu music is heard at
// its source's 0.6 times the music level, "Sound" off still mutes it without losing the level,
// the fullscreen and power-saving switches flip, and what was chosen is in the settings file.
TEST(SettingsPanelScript, VolumeStepsReachTheMixerAndTheFile) {
    SettingsFile file;
    MenuRun r = RunMenuScript(
        std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/SettingsBtn\"\n" +
            "expect audio.volume(\"menu_music\") == 0.6\n" + "expect \"" + kPanel +
            "MusicValue\".Text.text == \"100%\"\n" + "tap \"" + kPanel + "MusicDown\"\n" +  //
            "tap \"" + kPanel + "MusicDown\"\n" +                                           //
            "tap \"" + kPanel + "EffectsUp\"\n" +                                           //
            "tap \"" + kPanel + "EffectsDown\"\n" + "tap \"" + kPanel + "EffectsDown\"\n" +
            "frames 2\n"
            "expect settings.music == 80\n"
            "expect settings.effects == 80\n"
            "expect \"" +
            kPanel + "MusicValue\".Text.text == \"80%\"\n" + "expect \"" + kPanel +
            "MusicBar\".Scrollbar.value == 0.8\n" +
            "expect audio.volume(\"menu_music\") == 0.48\n"
            "tap \"" +
            kPanel + "SoundOffBtn\"\n" +
            "frames 2\n"
            "expect audio.volume(\"menu_music\") == 0\n"
            "expect settings.music == 80\n"
            "tap \"" +
            kPanel + "SoundOnBtn\"\n" +
            "frames 2\n"
            "expect audio.volume(\"menu_music\") == 0.48\n"
            "call \"Canvas/SettingsPanel/Window\" DesktopSettingsPanel.SetMusic 0.0\n" +
            "frames 2\n"
            "expect audio.volume(\"menu_music\") == 0\n"
            "expect pref.int(\"Sound\") == 0\n"
            "expect \"" +
            kPanel + "FullscreenBtn/Label\".Text.text == \"OFF\"\n" + "tap \"" + kPanel +
            "FullscreenBtn\"\n" +
            "expect settings.fullscreen == true\n"
            "expect \"" +
            kPanel + "FullscreenBtn/Label\".Text.text == \"ON\"\n" +
            "expect settings.powerSaving == true\n"
            "tap \"" +
            kPanel + "PowerSavingBtn\"\n" +
            "expect settings.powerSaving == false\n"
            "expect \"" +
            kPanel + "PowerSavingBtn/Label\".Text.text == \"OFF\"\n",
        file.Arg());
    EXPECT_SCRIPT_PASSES(r);
    const engine::Value saved = file.Json();
    EXPECT_EQ(saved["musicVolume"], 0) << saved.dump();
    EXPECT_EQ(saved["effectsVolume"], 80) << saved.dump();
    EXPECT_EQ(saved["fullscreen"], true) << saved.dump();
    EXPECT_EQ(saved["powerSaving"], false) << saved.dump();
}

// A click on a volume slider's track brings the knob's middle there (in the slider's 5 %
// steps, clamped at the ends); a click on the knob itself leaves it where it is, so grabbing
// it to drag does not make it jump. The music bar spans canvas x 710..1130 at y 360, its knob
// a 0.12 share of it; the effects bar sits at y 470.
TEST(SettingsPanelScript, ClickingASliderTrackMovesTheKnobThere) {
    SettingsFile file;
    struct Click {
        const char* bar;
        int x;
        int music, effects;  // percent after the click
    };
    const Click clicks[] = {
        {"music", 920, 50, 100},    // the middle of the track
        {"music", 935, 50, 100},    // on the knob, right of its middle: no jump
        {"music", 790, 15, 100},    // left of the knob
        {"music", 712, 0, 100},     // the far left edge, inside half a knob of it
        {"music", 1128, 100, 100},  // the far right edge
        {"effects", 920, 100, 50},  // the other slider moves alone
    };
    std::string script = std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/SettingsBtn\"\n";
    for (const Click& c : clicks)
        script += "tap " + std::to_string(c.x) + (std::string(c.bar) == "music" ? " 360" : " 470") +
                  "\nframes 2\nexpect settings.music == " + std::to_string(c.music) +
                  "\nexpect settings.effects == " + std::to_string(c.effects) + "\nexpect \"" +
                  kPanel + "MusicValue\".Text.text == \"" + std::to_string(c.music) + "%\"\n";
    script += "tap 790 360\nframes 2\nexpect audio.volume(\"menu_music\") == 0.09\n";
    MenuRun r = RunMenuScript(script, file.Arg());
    EXPECT_SCRIPT_PASSES(r);
    EXPECT_EQ(file.Json()["musicVolume"], 15) << file.Json().dump();
}

// Keys pressed at the keys list bind, swap with the control that had them, are refused when
// the menus keep them, and Esc cancels without closing the list; the file keeps the choice
// and the next start plays on it.
TEST(SettingsPanelScript, RemappingThroughTheListSwapsCancelsResetsAndIsSaved) {
    SettingsFile file;
    MenuRun r = RunMenuScript(
        std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/SettingsBtn\"\n" + "tap \"" + kPanel +
            "KeysBtn\"\nframes 2\n" +
            "expect \"Canvas/ControlsPanel/Hint\".Text.text == \"Click a control, then press the "
            "new key or gamepad button.\"\n"
            "device pointer touch\nframes 1\n"
            "expect \"Canvas/ControlsPanel/Hint\".Text.text == \"Tap a control, then press the "
            "new key or gamepad button.\"\n"
            "device pointer mouse\n" +
            // The handbrake's second key takes R, so the gear is left without one.
            "tap \"" + kRows + "Row4/Key1\"\nframes 1\n" +
            "expect \"Canvas/ControlsPanel\".KeyBindingsPanel.waiting == \"handbrake key 1\"\n" +
            "expect \"" + kRows + "Row4/Key1/Label\".Text.text == \"...\"\n" + Press("r") +
            "expect settings.key2(\"handbrake\") == \"r\"\n"
            "expect settings.key(\"gear\") == \"\"\n"
            "expect \"Canvas/ControlsPanel/Notice\".Text.text == \"R taken from Gear forward / "
            "reverse.\"\n"
            "expect \"" +
            kRows + "Row4/Key1/Label\".Text.text == \"R\"\n" +
            // Esc cancels: nothing changes and the list stays open.
            "tap \"" + kRows + "Row0/Key0\"\nframes 1\n" + Press("escape") +
            "expect \"Canvas/ControlsPanel\".active == true\n"
            "expect settings.key(\"throttle\") == \"up\"\n"
            "expect \"Canvas/ControlsPanel/Notice\".Text.text == \"Nothing changed.\"\n"
            // Return is the menus' own: refused, the wait ends.
            "tap \"" +
            kRows + "Row0/Key0\"\nframes 1\n" + Press("return") +
            "expect settings.key(\"throttle\") == \"up\"\n"
            "expect \"Canvas/ControlsPanel\".KeyBindingsPanel.waiting == \"\"\n"
            // The keyboard alone: Return on the selected cell opens the wait, T answers it.
            "expect nav.selected == \"" +
            kRows + "Row0/Key0\"\n" + Press("return") +
            "expect \"Canvas/ControlsPanel\".KeyBindingsPanel.waiting == \"throttle key 0\"\n" +
            Press("t") + "expect settings.key(\"throttle\") == \"t\"\n" +
            // A pad button: LB moves from the left indicator to steering right; the pad's B
            // cancels a wait as Esc does.
            "tap \"" + kRows + "Row3/Pad\"\nframes 1\n" +
            "expect \"Canvas/ControlsPanel\".KeyBindingsPanel.waiting == \"steer right pad\"\n" +
            "key t down\nframes 1\nkey t up\nframes 1\n"
            "expect \"Canvas/ControlsPanel\".KeyBindingsPanel.waiting == \"steer right pad\"\n" +
            Pad("lb") + "expect settings.pad(\"steer right\") == \"lb\"\n" +
            "expect settings.pad(\"indicator left\") == \"\"\n"
            "expect \"Canvas/ControlsPanel/Notice\".Text.text == \"LB taken from Left "
            "indicator.\"\n"
            "expect \"" +
            kRows + "Row3/Pad/Label\".Text.text == \"LB\"\n" + "tap \"" + kRows +
            "Row5/Pad\"\nframes 1\n" +
            "button Cancel down\nframes 1\nbutton Cancel up\nframes 2\n"
            "expect settings.pad(\"engine\") == \"back\"\n"
            "expect \"Canvas/ControlsPanel\".active == true\n" +
            "tap \"Canvas/ControlsPanel/ResetBtn\"\nframes 1\n"
            "expect settings.key(\"throttle\") == \"up\"\n"
            "expect settings.key(\"gear\") == \"r\"\n"
            "expect settings.key2(\"handbrake\") == \"\"\n"
            // The gear's row is below the fold: the wheel brings it up.
            "move 960 700\nscroll 0 -6\nframes 3\n"
            "tap \"" +
            kRows + "Row10/Key0\"\nframes 1\n" + Press("g") +
            "expect settings.key(\"gear\") == \"g\"\n",
        file.Arg());
    EXPECT_SCRIPT_PASSES(r);
    const engine::Value saved = file.Json();
    ASSERT_TRUE(saved.is_object() && saved.contains("bindings")) << saved.dump();
    EXPECT_EQ(saved["bindings"]["gear"]["keys"][0], "g") << saved.dump();
    EXPECT_EQ(saved["bindings"]["throttle"]["keys"][0], "up") << saved.dump();
    EXPECT_EQ(saved["bindings"]["indicator left"]["pad"], "lb") << "the reset put it back";

    // The next start reads it; what a bot presses keeps its meaning (it shifts into reverse
    // through the gear itself, not through R).
    ScriptRun next = RunConsoleScript(
        "expect settings.key(\"gear\") == \"g\"\n"
        "set MainMenuUpdated::modeName \"Advanced Parking\"\nset MainMenuUpdated::LevelNum 0\n"
        "scene \"Driving School+Pakring\"\nbot play 60\nexpect bot.result == \"won\"\n",
        file.Arg());
    EXPECT_SCRIPT_PASSES(next);
}

// Headless runs without --settings play on the defaults and write nothing.
TEST(SettingsPanelScript, WithoutASettingsFileScriptsUseTheDefaultsAndKeepChangesInMemory) {
    const fs::path home =
        fs::temp_directory_path() / ("curbside-xdg-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "curbside");
    std::ofstream(home / "curbside" / "settings.json")
        << R"({"bindings": {"gear": {"keys": ["g"]}}, "musicVolume": 10})";
    ScriptRun r = RunConsoleScript(
        "expect settings.key(\"gear\") == \"r\"\nexpect settings.music == 100\n"
        "expect settings.file == \"\"\n"
        "call \"Canvas/SettingsPanel/Window\" DesktopSettingsPanel.StepMusic -1\n"
        "expect settings.music == 90\n",
        "", false, "XDG_CONFIG_HOME=" + home.string() + " ");
    EXPECT_SCRIPT_PASSES(r);
    std::ifstream in(home / "curbside" / "settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              R"({"bindings": {"gear": {"keys": ["g"]}}, "musicVolume": 10})");
    fs::remove_all(home);
}

// The console presses pad buttons by the names the bindings use; A and B are the Submit and
// Cancel buttons, not pad buttons, and a misspelt name is a script error.
TEST(SettingsPanelScript, PadButtonsByNameAndUnknownOnesAreScriptErrors) {
    ScriptRun ok = RunConsoleScript(
        "scene TestTrack\nframes 2\npad start down\nframes 1\npad start up\nframes 1\n"
        "expect \"Canvas/PauseScreen/Panel\".active == true\n",
        "");
    EXPECT_SCRIPT_PASSES(ok);
    for (const char* bad : {"pad a down\n", "pad trigger down\n", "pad x sideways\n"}) {
        ScriptRun r = RunConsoleScript(bad, "", true);
        EXPECT_EQ(r.status, 2) << bad << r.out;
    }
}

// A settings file that cannot be written: the change still holds for this run, the log says
// the file was not saved, and the run goes on.
TEST(SettingsPanelScript, AnUnwritableSettingsFileKeepsTheChangeForTheRunAndSaysSo) {
    const fs::path blocker =
        fs::temp_directory_path() / ("curbside-not-a-folder-" + std::to_string(::getpid()));
    std::ofstream(blocker) << "a file where the settings folder should be";
    ScriptRun r = RunConsoleScript(
        "call \"Canvas/SettingsPanel/Window\" DesktopSettingsPanel.StepMusic -1\n"
        "expect settings.music == 90\n",
        "--settings " + (blocker / "settings.json").string(), true);
    EXPECT_SCRIPT_PASSES(r);
    EXPECT_NE(r.out.find("the settings were not saved"), std::string::npos) << r.out;
    fs::remove(blocker);
}

// Half of the keys list is below the fold: its bar shows how much, follows the wheel and the
// keys' choice, and dragging it scrolls the list.
TEST(SettingsPanelScript, TheKeysListHasABarThatFollowsAndScrollsIt) {
    const std::string bar = "\"Canvas/ControlsPanel/Scrollbar\".Scrollbar.";
    const std::string list = "\"Canvas/ControlsPanel/Scroll\".ScrollRect.normalizedPosition";
    const std::string open = std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/SettingsBtn\"\n" +
                             "tap \"" + kPanel + "KeysBtn\"\nframes 2\n";
    std::string down14;
    for (int i = 0; i < 14; ++i) down14 += "key down down\nframes 1\nkey down up\nframes 2\n";
    const std::vector<MenuCase> cases = {
        {"at the top, about half the list in view",
         "expect " + bar + "value == 1\nexpect " + bar + "size > 0.4\nexpect " + bar +
             "size < 0.6\n",
         3},
        {"the wheel moves the list and the bar together",
         "move 960 600\nscroll 0 -20\nframes 3\nexpect " + list + " == (0, 0)\nexpect " + bar +
             "value == 0\n",
         2},
        {"dragging the bar down scrolls the list",
         "drag 1790 300 1790 900 0.3\nframes 3\nexpect " + bar + "value < 0.05\nexpect " + list +
             " == (0, " + "0)\n",
         2},
        {"the keys' choice far down brings the bar along",
         down14 + "expect " + bar + "value < 0.1\n", 1},
    };
    ExpectMenuCasesPass(cases, open);
}
