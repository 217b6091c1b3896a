// The driving scene's flow around a level: progress on replays and skips, the next/restart/home
// buttons and their ad moments, the double-coins reward, the halt in the bay, bad session values.
#include <gtest/gtest.h>

#include "tests/game/gameplay/ParkingScriptSupport.h"

using namespace parking_test;

namespace {

// Levels count from 0. The unlocked key rises to level + 1 but never falls: winning level 1 with 5
// saved keeps 5, winning level 5 with 3 saved gives 6. The completed key moves only when the level
// won is the one right after it: with 2 saved, level 3 makes it 3, while with 1 saved, level 5
// leaves it at 1. A completed value of -1 stands for no level won yet, which makes level 0 the
// next in order.
TEST(ParkingFlow, ReplaysPayAgainAndSkipsRaiseOnlyTheUnlockedKey) {
    struct Row {
        int unlocked, completed, level;   // saved before, level won
        int wantUnlocked, wantCompleted;  // saved after
    } rows[] = {
        {5, 4, 1, 5, 4},   // replay of an earlier level: keys stay
        {3, 1, 5, 6, 1},   // beyond the unbroken run: only the unlocked key rises
        {3, 2, 3, 4, 3},   // the next level in order: both rise
        {0, -1, 0, 1, 0},  // the first win of a fresh save
    };
    for (const Row& r : rows) {
        // These lines go to Start as its third argument, so the saved values are there before the
        // level begins.
        std::string prefs = "pref set \"BPLevelsUnlocked\" " + std::to_string(r.unlocked) +
                            "\npref set \"BPCompleted\" " + std::to_string(r.completed) +
                            "\npref set \"Coins\" 50\n";
        // The pay is 100 times the level's number counted from 1, on top of the 50 coins saved:
        // level 1 ends at 250, level 5 at 650. It is paid on the replay row too, where neither
        // progress key moves.
        std::string s =
            Start(kBasic, r.level, prefs) + "bot play 60\nexpect bot.result == \"won\"\n" +
            "expect pref.int(\"BPLevelsUnlocked\") == " + std::to_string(r.wantUnlocked) + "\n" +
            "expect pref.int(\"BPCompleted\") == " + std::to_string(r.wantCompleted) + "\n" +
            "expect pref.int(\"Coins\") == " + std::to_string(50 + 100 * (r.level + 1)) + "\n";
        SCOPED_TRACE("level " + std::to_string(r.level));
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

// The throttle key is never released, so the kinematic body at the end shows that the halt holds
// against a driver still accelerating. The 100 coins are level 0's pay, so the stop also counted
// as a win.
TEST(ParkingFlow, TheTrainingBayHaltsTheCarDead) {
    // Full throttle all the way: the bay takes the car at any speed.
    std::string s = Start(kBasic, 0) + "advance 1\nkey up down\nadvance 5\n" +
                    "expect \"Levels/BP/L00/Props/Bay\".DestinationTrigger.completed == true\n" +
                    "expect \"Cars/Hatchback\".Rigidbody.isKinematic == true\n" +
                    "expect pref.int(\"Coins\") == 100\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

// A mode's levels run from 0 to 19, so 19 goes to 0, while 18 to 19 shows that the wrap does not
// come one level early.
TEST(ParkingFlow, NextWrapsAfterTheLastLevel) {
    struct Row {
        const Mode* mode;
        int from, to;
    } rows[] = {{&kBasic, 19, 0}, {&kBasic, 18, 19}, {&kBasic, 0, 1}};
    for (const Row& r : rows) {
        // The new level number is expected right after the call, while the loading panel is still
        // up; the scene takes it over afterwards. The level's holder is therefore checked only
        // after 2.5 s, once the scene is back.
        std::string s =
            Start(*r.mode, r.from) +
            "call UiManager.Next\nexpect MainMenuUpdated::LevelNum == " + std::to_string(r.to) +
            "\nexpect \"Canvas/LoadingPanel\".active == true\n" +
            "advance 2.5\nexpect scene.name == \"Driving School+Pakring\"\n" + "expect " +
            Holder(*r.mode, r.to) + ".active == true\n";
        SCOPED_TRACE(std::to_string(r.from));
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

// Restart and Next end in the scene they started in, so the scene's name tells only Home apart.
// What separates the other two is the interstitial count and the replay event, which Restart alone
// raises.
TEST(ParkingFlow, RestartShowsTheBannerWithoutAnInterstitialNextAndHomeShowOne) {
    struct Row {
        const char* op;
        int interstitials, banners;
        const char* sceneAfter;
        int replayEvents;
    } rows[] = {{"RestartGame", 0, 1, "Driving School+Pakring", 1},
                {"Next", 1, 1, "Driving School+Pakring", 0},
                {"Home", 1, 1, "Menu", 0}};
    for (const Row& r : rows) {
        // Level 2 is reported as 3 in the replay event, since event texts count levels from 1. Ads
        // and events are read 1.5 s after the call and the scene's name a second later, when the
        // change of scene is over.
        std::string s =
            Start(kBasic, 2) + "frames 2\ncall UiManager." + r.op + "\nadvance 1.5\n" +
            "expect ads.count(\"ShowInterstitial\") == " + std::to_string(r.interstitials) + "\n" +
            "expect ads.count(\"showBanner\") == " + std::to_string(r.banners) + "\n" +
            "expect events.count(\"Basic Parking Mode Level Replay :   3\") == " +
            std::to_string(r.replayEvents) + "\nadvance 1\nexpect scene.name == \"" + r.sceneAfter +
            "\"\n";
        SCOPED_TRACE(r.op);
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

// With the network on, the same call shows one interstitial and one banner, as the test above
// expects. Here both counts stay at 0, and level 3 still has to follow level 2, so leaving must
// not wait for an ad to finish.
TEST(ParkingFlow, OfflineTheButtonsShowNoAdButStillLeave) {
    std::string s =
        Start(kBasic, 2) + "device network off\ncall UiManager.Next\nadvance 2.5\n" +
        "expect ads.count(\"ShowInterstitial\") == 0\nexpect ads.count(\"showBanner\") == 0\n" +
        "expect \"Levels/BP/L03\".active == true\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

// The method is called directly, without a win or an ad before it, so the saved 7 coins grow by
// the doubling alone. The second call must add nothing: level 4 ends at 507, not 1007. The button
// is gone afterwards, so a player can't ask again either.
TEST(ParkingFlow, DoubleTheCoinsPaysTheLevelsAmountOnce) {
    struct Row {
        int level, pay;
    } rows[] = {{0, 100}, {19, 2000}, {4, 500}};
    for (const Row& r : rows) {
        std::string s =
            Start(kBasic, r.level, "pref set \"Coins\" 7\n") +
            "call LevelManagerUpdated.DoubleTheCoins\ncall LevelManagerUpdated.DoubleTheCoins\n" +
            "expect pref.int(\"Coins\") == " + std::to_string(7 + r.pay) + "\n" +
            "expect \"Canvas/ClearedPanel/Window/DoubleCoinsBtn\".active == false\n";
        SCOPED_TRACE(r.level);
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

// The pause holds the car by making its body kinematic and leaves time.scale at 1, so timed things
// such as the interstitial still come up while the panel is open. Resuming releases the body and
// brings the banner back, and the closing Esc shows that a second pause works straight after a
// resume.
TEST(ParkingFlow, PauseFreezesTheCarAndResumeLetsItGo) {
    std::string s =
        Start(kBasic, 0) + "advance 1\ncall UiManager.PauseGame\n" +
        "expect \"Canvas/PausePanel\".active == true\n" +
        "expect \"Cars/Hatchback\".Rigidbody.isKinematic == true\nexpect time.scale == 1\n" +
        "expect ads.count(\"HideBanner\") >= 1\nexpect ads.count(\"showRect\") == 1\n" +
        "advance 1.2\nexpect ads.count(\"ShowInterstitial\") == 1\n" +
        "call UiManager.ResumeGame\nexpect \"Canvas/PausePanel\".active == false\n" +
        "expect \"Cars/Hatchback\".Rigidbody.isKinematic == false\nexpect "
        "ads.count(\"showBanner\") == 1\n" +
        "key escape down\nframes 2\nkey escape up\nexpect \"Canvas/PausePanel\".active == true\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

TEST(ParkingFlow, NeitherEscNorThePauseButtonPausesOverTheResult) {
    // A pause that slipped through would show an interstitial within 1.2 s, as the pause test
    // above expects. Waiting 1.5 s and finding none therefore rules out a pause that opened and
    // closed again, which the panel check alone would miss.
    const std::string esc =
        "key escape down\nframes 2\nkey escape up\nadvance 1.5\n"
        "expect \"Canvas/PausePanel\".active == false\n"
        "expect ads.count(\"ShowInterstitial\") == 0\n";
    // The won row tries the pause button and Esc during the celebration, then Esc once more with
    // the cleared panel up, since both stages have to refuse it. The car must still be held at the
    // end.
    struct Row {
        const char* what;
        std::string script;
    } rows[] = {
        {"failed on the cones",
         Start(kBasic, 1) +
             "advance 1.5\nkey up down\nadvance 0.3\nkey left down\nadvance 0.3\nkey left up\n"
             "key right down\nadvance 0.3\nkey right up\nadvance 4\nkey up up\n"
             "expect \"Canvas/FailedPanel\".active == true\n" +
             esc},
        {"won: the celebration, then the cleared panel",
         Start(kBasic, 0) + "bot play 60\nexpect bot.result == \"won\"\n" +
             "tap \"Canvas/Gameplay/PauseButton\"\nadvance 1.5\n"
             "expect \"Canvas/PausePanel\".active == false\n" +
             esc + "advance 6\nexpect \"Canvas/ClearedPanel\".active == true\n" + esc +
             "expect \"Cars/Hatchback\".Rigidbody.isKinematic == true\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ExpectPasses(RunConsoleScript(r.script, ""));
    }
}

TEST(ParkingFlow, TheIntroHandsOverThroughAFadeNotABlackScreen) {
    // Advanced 3's flight ends about 2.5 s in; the overlay then clears over 0.6 s.
    const std::string fade = "\"Canvas/ScreenFade\"";
    // At 2.8 s the fade is about 0.3 s into its 0.6 s, so roughly half clear; the bounds of 0.2
    // and 0.8 leave room for a flight that ends slightly earlier or later. At 3.4 s it is past its
    // end near 3.1 s and must be switched off, not merely transparent.
    std::string s = Start(kAdvanced, 2) + "advance 2.8\nexpect " + fade + ".active == true\n" +
                    "expect " + fade + ".Image.color.a < 0.8\nexpect " + fade +
                    ".Image.color.a > 0.2\n" + "advance 0.6\nexpect " + fade + ".active == false\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

// The values lie on both sides of the valid range, and level 20 is the first one past the end.
// Level and vehicle are both wrong in each row, so one fallback must not hide the other.
TEST(ParkingFlow, OutOfRangeSessionValuesPlayLevelAndVehicleZero) {
    struct Row {
        int level, vehicle;
    } rows[] = {{25, 40}, {-1, -3}, {20, 12}};
    for (const Row& r : rows) {
        // The level number itself must be put back to 0, not just the level that is shown, because
        // Next and the event texts work from it: the launch is reported as level 1.
        std::string s =
            "set MainMenuUpdated::currentVehicle " + std::to_string(r.vehicle) + "\n" +
            Start(kBasic, r.level) +
            "expect \"Levels/BP/L00\".active == true\nexpect \"Cars/Hatchback\".active == true\n" +
            "expect MainMenuUpdated::LevelNum == 0\nexpect events.count(\"Basic Parking Mode Level "
            "Launched :   1\") == 1\n";
        ScriptRun run = RunConsoleScript(s, "", true);
        SCOPED_TRACE(r.level);
        ExpectPasses(run);
        // One line each says what was wrong.
        EXPECT_NE(run.out.find("level " + std::to_string(r.level) + " is not among"),
                  std::string::npos)
            << run.out;
        // The message has to quote the bad value as it was set, for example "vehicle -3 is not
        // in", and not the 0 that replaced it.
        EXPECT_NE(run.out.find("vehicle " + std::to_string(r.vehicle) + " is not in"),
                  std::string::npos)
            << run.out;
    }
}

// Level 3 is launched and reported as 4. The texts are matched to the character: Basic Parking has
// three spaces after the colon, the other two modes have four, so tidying the spacing would make
// the counts 0.
TEST(ParkingFlow, LaunchEventsAndTheHiddenArrowPerMode) {
    struct Row {
        const Mode* mode;
        const char* launched;
        const char* levelLaunched;
    } rows[] = {{&kBasic, "Basic Parking Mode Launched", "Basic Parking Mode Level Launched :   4"},
                {&kAdvanced, "Advanced Parking Mode Launched",
                 "Advanced Parking Mode Level Launched :    4"},
                {&kOneTouch, "One Touch Parking Mode Launched",
                 "One Touch Parking Mode Level Launched :    4"}};
    for (const Row& r : rows) {
        std::string s =
            Start(*r.mode, 3) + "expect events.count(\"" + r.launched + "\") == 1\n" +
            "expect events.count(\"" + r.levelLaunched + "\") == 1\n" +
            "expect \"DirArrow\".active == false\nexpect ads.count(\"HideRect\") >= 1\n";
        SCOPED_TRACE(r.mode->name);
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

// Nine and ten are level numbers counted from 0, so they are the last level of the first half and
// the first of the second. Testing both sides of the split catches a boundary that is off by one.
// The ground of Basic Parking must be off in either half.
TEST(ParkingFlow, GroundHalvesSplitBetweenLevelsNineAndTen) {
    struct Row {
        const Mode* mode;
        int level;
        const char* on;
        const char* off;
    } rows[] = {{&kAdvanced, 9, "ApEnvironment/CityLot", "ApEnvironment/Harbour"},
                {&kAdvanced, 10, "ApEnvironment/Harbour", "ApEnvironment/CityLot"},
                {&kOneTouch, 9, "OTEnvironment/Plaza", "OTEnvironment/Rooftop"},
                {&kOneTouch, 10, "OTEnvironment/Rooftop", "OTEnvironment/Plaza"}};
    for (const Row& r : rows) {
        std::string s = Start(*r.mode, r.level) + "expect \"" + r.on + "\".active == true\n" +
                        "expect \"" + r.off +
                        "\".active == false\nexpect \"BpEnvironment\".active == false\n";
        SCOPED_TRACE(std::string(r.mode->name) + " " + std::to_string(r.level));
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

}  // namespace

namespace {

// Either the intro camera or the player's camera rig is active, not both. While the flight lasts,
// the driving controls stay hidden; 3.2 s after the start all three modes must have reached the
// same state, with the player's camera, the controls on screen and the engine running.
TEST(ParkingFlow, AdvancedFliesTheIntroCameraTheOthersStartAtOnce) {
    struct Row {
        const Mode* mode;
        bool flies;
    } rows[] = {{&kAdvanced, true}, {&kBasic, false}, {&kOneTouch, false}};
    for (const Row& r : rows) {
        // The camera's position is compared exactly, so it is read before the script advances;
        // later the flight would have moved it. With the bay at z = -10, the start at (0, 16, -18)
        // is 16 up and 8 back.
        std::string s =
            Start(*r.mode, 4, "pref set \"OTTut\" 1\n") +
            "expect \"IntroCamera\".active == " + (r.flies ? "true" : "false") +
            "\nexpect \"PlayerCameraRig\".active == " + (r.flies ? "false" : "true") + "\n" +
            // It starts high over the bay (level 5: the bay at z = -10).
            (r.flies ? "expect \"IntroCamera\".position == (0, 16, -18)\n" : "") +
            "advance 1\nexpect \"Canvas/Gameplay\".active == " + (r.flies ? "false" : "true") +
            "\nadvance 2.2\nexpect \"IntroCamera\".active == false\nexpect "
            "\"PlayerCameraRig\".active == true\n" +
            "expect \"Canvas/Gameplay\".active == true\nexpect "
            "\"Canvas/Gameplay/GameplayParking\".active == true\n" +
            "expect \"Cars/Hatchback\".CarController.engineRunning == true\n";
        SCOPED_TRACE(r.mode->name);
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

}  // namespace

namespace {

// Failing ends with UiManager::damage at 0. The throttle stays down for the four seconds of the
// run, yet the event, the sound and the ad are each counted once, so the level fails a single
// time. No unlocked key may be written, which shows that a failure saves no progress.
TEST(ParkingFlow, DrivingDownALineOfConesFailsTheLevelOnTheSixth) {
    // Full throttle, a flick left and back: the car runs along the left line of level 2's cones.
    std::string s =
        Start(kBasic, 1) +
        "advance 1.5\nkey up down\nadvance 0.3\nkey left down\nadvance 0.3\nkey left up\n"
        "key right down\nadvance 0.3\nkey right up\nadvance 4\n"
        "expect UiManager::damage == 0\nexpect \"Canvas/FailedPanel\".active == true\n"
        "expect events.count(\"Basic Parking Mode Level Failed :   2\") == 1\n"
        "expect audio.count(\"fail\") == 1\nexpect ads.count(\"showRect\") == 1\n"
        "expect \"Canvas/ClearedPanel\".active == false\nexpect pref.has(\"BPLevelsUnlocked\") == "
        "false\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

}  // namespace

namespace {

// Unlike the direct call to DoubleTheCoins above, this goes through the button and needs an ad
// source, hence the house ads. The win pays 500 for level 4; one second after the tap the sum is
// still 500, because the second 500 is earned by the video and not by the press. It arrives only
// within the following ten seconds, together with the new reward text.
TEST(ParkingFlow, TheDoubleCoinsButtonPaysAgainAfterTheRewardedAd) {
    std::string s =
        Start(kBasic, 4) + "bot play 60\nadvance 7.5\nexpect pref.int(\"Coins\") == 500\n" +
        "tap \"Canvas/ClearedPanel/Window/DoubleCoinsBtn\"\nadvance 1\n" +
        "expect pref.int(\"Coins\") == 500\n" +
        "expect \"Canvas/ClearedPanel/Window/Reward\".Text.text == \"+500 coins\"\n" +
        "advance 10\n" + "expect ads.count(\"showRewardedAd\") == 1\n" +
        "expect pref.int(\"Coins\") == 1000\n" +
        "expect \"Canvas/ClearedPanel/Window/DoubleCoinsBtn\".active == false\n" +
        "expect \"Canvas/ClearedPanel/Window/Reward\".Text.text == \"+1000 coins (doubled)\"\n";
    ExpectPasses(RunConsoleScript(s, "--ads house"));
}

}  // namespace

namespace {

// DOUBLE COINS when no video can come up (ads off, offline, none loaded) says so for a moment
// instead of doing nothing; with a video ready it shows the video and no notice.
TEST(ParkingFlow, DoubleCoinsWithoutAVideoSaysSo) {
    // Read three times: hidden before the tap, shown or not right after it, and hidden again 2.5 s
    // later in every row, so the notice has to go away without another press.
    const std::string notice = "\"Canvas/AdNotAvail\".activeInHierarchy";
    struct Row {
        const char* name;
        const char* ads;
        const char* before;  // lines before the level starts
        bool video;
    } rows[] = {{"no ads network", "--ads none", "", false},
                {"offline", "--ads house", "device network off\n", false},
                {"a video ready", "--ads house", "", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The network is switched off before the level starts, through the row's extra lines, so
        // the offline row plays the whole level without a connection.
        std::string s = Start(kBasic, 0, r.before) + "bot play 60\nadvance 7.5\n" + "expect " +
                        notice + " == false\n" +
                        "tap \"Canvas/ClearedPanel/Window/DoubleCoinsBtn\"\nframes 2\n" +
                        "expect ads.showing == \"" + (r.video ? "rewarded" : "") + "\"\n" +
                        "expect " + notice + " == " + (r.video ? "false" : "true") + "\n" +
                        "advance 2.5\nexpect " + notice + " == false\n";
        ScriptRun run = RunConsoleScript(s, r.ads);
        ExpectPasses(run);
        // Counts the four expect lines built above, so a script that stops early can't pass;
        // adding or removing an expectation means changing this number too.
        EXPECT_NE(run.out.find("4 passed"), std::string::npos) << run.out;
    }
}

}  // namespace
