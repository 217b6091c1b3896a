/*
 * Runs the menu's wider flow through console scripts: start-up, leaving for a driving scene and
 * coming back, saved settings, and ads. Most tests build one script, usually from kToMainMenu
 * onwards, and hand the result to EXPECT_SCRIPT_PASSES. Timings are checked by looking shortly
 * before and shortly after the expected moment. The tests also separate what lives in static
 * fields, which survives a change of scene, from what is saved in preferences, which survives a
 * restart.
 */
#include <gtest/gtest.h>

#include "tests/game/frontend/MenuScriptSupport.h"

// Start-up, scene flow, settings and ads of the menu, through the real scene and the console.

#define EXPECT_SCRIPT_PASSES(r)                                             \
    do {                                                                    \
        EXPECT_EQ((r).status, 0) << (r).out;                                \
        EXPECT_NE((r).out.find(" 0 failed"), std::string::npos) << (r).out; \
    } while (0)

// The launching screen is still up at 3.9 s and gone at 4.1 s, and the launch event comes with its
// end. On return from a driving scene it must be skipped, and waiting another 5 s, longer than the
// screen would take, shows that no late event follows. After restart the screen is back and the
// count is expected to be 1, not 2.
TEST(MenuFlowScript, LaunchingScreenAndGameLaunchedOncePerProcessSkippedOnReturn) {
    MenuRun r = RunMenuScript(std::string(R"S(expect scene.name == "Menu"
expect scene.index == 0
expect "Canvas/LaunchingLoading".active == true
expect "Canvas/LaunchingLoading/BarDriver".LoadingBarFill.speed == 1
advance 3.9
expect "Canvas/LaunchingLoading".active == true
expect events.count("Game Launched") == 0
advance 0.2
expect "Canvas/LaunchingLoading".active == false
expect events.count("Game Launched") == 1
expect MainMenuUpdated::isGameLaunched == true
expect "Canvas/WelcomeScreen".active == true
expect "Canvas/StarterPanel".active == true
)S") + kToMainMenu + R"S(expect "Canvas/MenuPanel".active == true
expect "Canvas/WelcomeScreen".active == false
expect "Canvas/StarterPanel".active == false
expect "Menu/MenuMusic".AudioSource.enabled == true
scene "Driving School+Pakring"
call UiManager.Home
advance 2.5
expect scene.name == "Menu"
expect "Canvas/LaunchingLoading".active == false
expect "Canvas/WelcomeScreen".active == false
expect "Canvas/StarterPanel".active == false
expect "Canvas/MenuPanel".active == true
expect "Menu/MenuMusic".AudioSource.enabled == true
expect "Menu/MenuMusic".AudioSource.mute == false
advance 5
expect events.count("Game Launched") == 1
restart
expect "Canvas/LaunchingLoading".active == true
advance 4.1
expect events.count("Game Launched") == 1
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// Mode and level outlive the trip to the driving scene, while the chosen car goes back to 0 on
// return even though Sedan was bought. In the scene itself the bought car must be the one standing
// there. The level label counts from 1, so level 0 reads Level 1.
TEST(MenuFlowScript, ReturningKeepsModeAndLevelAndResetsTheVehicle) {
    MenuRun r = RunMenuScript(std::string(kToMainMenu) + R"S(pref set "Coins" 5000
call MainMenuUpdated.Garage
advance 2
call MainMenuUpdated.ChangeVehicle "right"
call MainMenuUpdated.BuyVehicle
expect MainMenuUpdated::currentVehicle == 1
call MainMenuUpdated.BackFromGarage
advance 2
call MainMenuUpdated.Play
call MainMenuUpdated.SelectMode "Advanced Parking"
call MainMenuUpdated.SelectLevel 0
call MainMenuUpdated.LoadScene
advance 2.2
expect scene.name == "Driving School+Pakring"
expect "Canvas/Gameplay/LevelText".text == "Advanced Parking   Level 1"
expect "Cars/Sedan".active == true
expect "Cars/Hatchback".active == false
call UiManager.Home
advance 2.5
expect MainMenuUpdated::modeName == "Advanced Parking"
expect MainMenuUpdated::LevelNum == 0
expect MainMenuUpdated::currentVehicle == 0
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// The menu is loaded again after the device is turned, because it is the loading of the scene that
// sets the orientation. The width of 1920 shows that the screen size has followed.
TEST(MenuFlowScript, PortraitIsTurnedToLandscapeLeft) {
    MenuRun r = RunMenuScript(R"S(device orientation portrait
expect screen.orientation == "portrait"
scene "Menu"
expect screen.orientation == "landscape-left"
expect screen.width == 1920
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// The 1.5 s wait outlasts the opening scroll of the mode list, which takes about a second. Moving
// the list to its far end brings the last card under the tap, and two frames let it settle there.
// The menu is still loaded 1.8 s after the tap and the new scene is in place at 2.2 s. Neither
// level list may open on the way.
TEST(MenuFlowScript, ZigzagButtonLoadsItsSceneTwoSecondsLaterWithoutALevelList) {
    MenuRun r = RunMenuScript(std::string(kToMainMenu) + R"S(tap "Canvas/MenuPanel/PlayBtn"
advance 1.5
call "Canvas/ModeSelection/ModeScroll" ScrollRect.SetHorizontalNormalizedPosition 1
frames 2
tap "Canvas/ModeSelection/ModeScroll/Viewport/Content/Mode6"
expect MainMenuUpdated::modeName == "Zigzag Parking"
expect "Canvas/LoadingPanel".active == true
expect "Canvas/LevelSelectionGeneric".active == false
expect "Canvas/LevelSelectionDS".active == false
advance 1.8
expect scene.name == "Menu"
advance 0.4
expect scene.name == "Zigzag Parking"
expect ZIRGameController.isGameOver == false
expect ads.count("HideRect") >= 1
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// The preference is written as soon as the hint appears, not when it goes, so a restart at any
// later point keeps it hidden. The opening scroll runs from 1 to 0 in a second and the hint stays
// five seconds more, about six in all: it is checked as present at 5.5 s and gone at 6.1 s.
TEST(MenuFlowScript, ModeSelectionHintOnceGoneFiveSecondsAfterTheScrollNeverAfterRestart) {
    MenuRun r =
        RunMenuScript(std::string(kToMainMenu) + R"S(expect pref.int("ModeSelectionInfo") == 0
call MainMenuUpdated.Play
expect "Canvas/ModeSelection".active == true
expect "Canvas/ModeSelection/ModeSelectionInfo".active == true
expect pref.int("ModeSelectionInfo") == 1
expect "Canvas/ModeSelection/ModeScrollbar".Scrollbar.value == 1
advance 0.5
expect "Canvas/ModeSelection/ModeScrollbar".Scrollbar.value < 1
advance 0.5
expect "Canvas/ModeSelection/ModeScrollbar".Scrollbar.value == 0
advance 4.5
expect "Canvas/ModeSelection/ModeSelectionInfo".active == true
advance 0.6
expect "Canvas/ModeSelection/ModeSelectionInfo".active == false
restart
)S" + kToMainMenu + R"S(call MainMenuUpdated.Play
expect "Canvas/ModeSelection/ModeSelectionInfo".active == false
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// Choosing one control lights its picture and puts the others back to normal. Buttons is logged
// under the name Arrows, and so is a text the menu does not know, such as joystick, which is how
// the Arrows count reaches 3. A saved value that fits no choice is also shown as Buttons when the
// scene loads again.
TEST(MenuFlowScript, ControlChoicesAndUnexpectedTextsStoreButtons) {
    MenuRun r = RunMenuScript(
        std::string(kToMainMenu) +
        R"S(expect "Canvas/SettingsPanel/Window/Buttons".Image.sprite == "CtrlButtonsOn"
tap "Canvas/MenuPanel/SettingsBtn"
tap "Canvas/SettingsPanel/Window/Steering"
expect pref.text("Controls") == "Steering"
expect events.count("Controls Steering  ") == 1
expect "Canvas/SettingsPanel/Window/Steering".Image.sprite == "CtrlSteeringOn"
expect "Canvas/SettingsPanel/Window/Buttons".Image.sprite == "CtrlButtonsNormal"
call MainMenuUpdated.ControlsSetting "Tilt"
expect pref.text("Controls") == "Tilt"
expect "Canvas/SettingsPanel/Window/Tilt".Image.sprite == "CtrlTiltOn"
call MainMenuUpdated.ControlsSetting "Buttons"
expect pref.text("Controls") == "Buttons"
call MainMenuUpdated.ControlsSetting "joystick"
expect pref.text("Controls") == "Buttons"
call MainMenuUpdated.ControlsSetting ""
expect pref.text("Controls") == "Buttons"
expect events.count("Controls Arrows  ") == 3
expect events.count("Controls Tilt  ") == 1
expect "Canvas/SettingsPanel/Window/Buttons".Image.sprite == "CtrlButtonsOn"
expect "Canvas/SettingsPanel/Window/Steering".Image.sprite == "CtrlSteeringNormal"
pref set "Controls" "Weird"
scene "Menu"
expect "Canvas/SettingsPanel/Window/Buttons".Image.sprite == "CtrlButtonsOn"
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// The saved value runs against intuition: Sound is 1 when the sound is off. The mute must apply at
// once to the music already playing, and after a restart both the mute and the tick are restored
// from that value.
TEST(MenuFlowScript, SoundOffMutesTheMusicAtOnceAndSurvivesARestart) {
    MenuRun r =
        RunMenuScript(std::string(kToMainMenu) +
                      R"S(expect "Canvas/SettingsPanel/Window/SoundOnBtn/SoundOnTick".active == true
tap "Canvas/MenuPanel/SettingsBtn"
tap "Canvas/SettingsPanel/Window/SoundOffBtn"
expect pref.int("Sound") == 1
expect "Menu/MenuMusic".AudioSource.mute == true
expect "Canvas/SettingsPanel/Window/SoundOffBtn/SoundOffTick".active == true
expect "Canvas/SettingsPanel/Window/SoundOnBtn/SoundOnTick".active == false
restart
expect "Menu/MenuMusic".AudioSource.mute == true
expect "Canvas/SettingsPanel/Window/SoundOffBtn/SoundOffTick".active == true
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// The ad counters are running totals, so HideBanner staying at 1 after Escape Parking has loaded
// shows that this mode did not hide the banner. Levels are chosen by direct calls, which is why
// level 3 can be used although a fresh install has it locked.
TEST(MenuFlowScript, DrawlineHidesBothBannersTheOtherModesOnlyTheRect) {
    MenuRun r = RunMenuScript(std::string(kToMainMenu) + R"S(call MainMenuUpdated.Play
call MainMenuUpdated.SelectMode "Drawline Parking"
call MainMenuUpdated.SelectLevel 3
expect "Canvas/LevelSelectionGeneric/PlayBtn".active == true
tap "Canvas/LevelSelectionGeneric/PlayBtn"
advance 2.2
expect scene.name == "Drawline Parking"
expect ads.count("HideBanner") == 1
expect ads.count("HideRect") >= 1
call DrawlineParking.Home
advance 1.6
frames 3
call MainMenuUpdated.Play
call MainMenuUpdated.SelectMode "Escape Parking"
call MainMenuUpdated.SelectLevel 0
call MainMenuUpdated.LoadScene
advance 2.2
expect scene.name == "Escape Parking"
expect ads.count("HideBanner") == 1
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// Offline, the loading overlay must not even appear, and 3.5 s later still no ad has been
// requested. The same call online shows the overlay at once and the ad about a second later, which
// proves that the network made the difference.
TEST(MenuFlowScript, OfflineTheInterstitialSequenceShowsNothing) {
    MenuRun r = RunMenuScript(std::string(kToMainMenu) + R"S(device network off
call MainMenuUpdated.ShowInterstitialAd true
expect "Canvas/AdLoading".active == false
advance 3.5
expect ads.count("ShowInterstitial") == 0
device network on
call MainMenuUpdated.ShowInterstitialAd true
expect "Canvas/AdLoading".active == true
advance 1.1
expect ads.count("ShowInterstitial") == 1
expect "Canvas/AdLoading".active == false
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// FreeCash is the mark of a reward that is still awaited: the button sets it, and giveReward adds
// 100 coins and clears it. The label must show the new balance without the garage being opened
// again.
TEST(MenuFlowScript, FreeCashAsksForARewardedAdAndTheRewardPaysOnce) {
    MenuRun r = RunMenuScript(std::string(kToMainMenu) + R"S(call MainMenuUpdated.Garage
advance 2
tap "Canvas/GaragePanel/FreeCashBtn"
expect MainMenuUpdated::FreeCash == true
expect ads.count("showRewardedAd") == 1
call AdmobAdsManager.giveReward
expect MainMenuUpdated::FreeCash == false
expect pref.int("Coins") == 100
expect "Canvas/GaragePanel/TopBar/Coins/CoinsText".text == "100"
)S");
    EXPECT_SCRIPT_PASSES(r);
}

// FREE CASH without a video to show (ads off, offline, none loaded) shows its "Ad loading"
// overlay and then says there is none, beside the button that was pressed; with a video ready
// the video shows and no notice follows.
TEST(MenuFlowScript, FreeCashWithoutAVideoSaysSoAfterTheLoadingOverlay) {
    const std::string box = "\"Canvas/Notice/Box\".activeInHierarchy";
    struct Row {
        const char* name;
        const char* args;
        std::string before, button;
        bool video;
    } rows[] = {
        {"menu, no ads network", "", "", "Canvas/MenuPanel/FreeCashBtn", false},
        {"garage, offline", "--ads house --offline", "call MainMenuUpdated.Garage\nadvance 2\n",
         "Canvas/GaragePanel/FreeCashBtn", false},
        {"menu, a video ready", "--ads house", "", "Canvas/MenuPanel/FreeCashBtn", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Shared by the three rows: two frames after the press, an ad is showing exactly when a
        // video was ready, and the notice is still hidden in either case, because it has to wait
        // for the overlay to end.
        std::string s = std::string(kToMainMenu) + r.before + "tap \"" + r.button +
                        "\"\nframes 2\nexpect ads.showing == \"" + (r.video ? "rewarded" : "") +
                        "\"\nexpect " + box + " == false\n";
        if (r.video)
            s += "advance 2.5\nexpect " + box + " == false\n";
        else
            s += "expect \"Canvas/AdLoading\".active == true\nadvance 2.2\nexpect " + box +
                 " == true\nexpect \"Canvas/Notice/Box/Text\".text == \"No ad available right "
                 "now\"\nexpect \"Canvas/AdLoading\".active == false\n";
        // Keep the result in a variable, since the macro names its argument several times and
        // would run the script again if it were given the call itself.
        MenuRun run = RunMenuScript(s, r.args);
        EXPECT_SCRIPT_PASSES(run);
        // The script holds three expect lines when a video shows and six when none does. Checking
        // the number of passes catches a run that ended early without a failure. An expect line
        // added above changes these figures.
        EXPECT_NE(run.out.find(r.video ? "3 passed" : "6 passed"), std::string::npos) << run.out;
    }
}
