/*
 * Runs the whole game on console scripts and judges each run by its exit status and output. A
 * script mixes actions with expect lines on ads, time and coins, while the arguments beside it
 * choose the ad network. Menu scripts begin with kToMainMenu, so the steps after it start from the
 * main menu. Many advance values sit just before or after a moment that matters, so changing one
 * can move a check across it.
 */
#include <gtest/gtest.h>

#include "tests/game/frontend/MenuScriptSupport.h"

// The ad service in the real game: the menu's ad moments with house ads, closed the ways a
// player closes them, and the network chosen on the command line.
namespace {

// Leaves the stream open so that a caller can append its own text, as the network table does with
// row.args.
#define EXPECT_SCRIPT_PASSES(r) EXPECT_EQ((r).status, 0) << (r).out

TEST(AdsScript, MenuInterstitialShowsOverTheMenuAndClosesFromThePad) {
    // Close appears about 3 s after the ad opens: Cancel is ignored at roughly 2 s and works a
    // second later. That wait passes while time.scale is 0, so it cannot run on game time. Closing
    // restores the scale and requests the next ad, which arrives within the last 0.6 s.
    ScriptRun r = RunMenuScript(std::string(kToMainMenu) + R"S(expect ads.showing == ""
expect ads.state("interstitial") == "Loaded"
call MainMenuUpdated.ShowInterstitialAd true
advance 1.1
expect ads.showing == "interstitial"
expect time.scale == 0
expect "HouseAds/InterstitialAd/Card/Close".active == false
advance 2
button Cancel down
frames 1
button Cancel up
frames 1
expect ads.showing == "interstitial"
advance 1
expect "HouseAds/InterstitialAd/Card/Close".active == true
expect nav.selected == "HouseAds/InterstitialAd/Card/Close"
button Cancel down
frames 1
button Cancel up
frames 2
expect ads.showing == ""
expect time.scale == 1
expect ads.state("interstitial") == "Loading"
advance 0.6
expect ads.state("interstitial") == "Loaded"
)S",
                                "--ads house");
    EXPECT_SCRIPT_PASSES(r);
}

TEST(AdsScript, FreeCashVideoStartsOnThePlayersTapAndPaysOnce) {
    // The direct call opens nothing because no press is going on; the tap does. The reward falls
    // due between 4.5 s, with coins still 0, and 5.1 s, with 100. Coins are read again after the
    // reload to catch a second payment.
    ScriptRun r = RunMenuScript(std::string(kToMainMenu) + R"S(call MainMenuUpdated.Garage
advance 2
call AdmobAdsManager.showRewardedAd
frames 2
expect ads.showing == ""
tap "Canvas/GaragePanel/FreeCashBtn"
expect ads.showing == "rewarded"
expect MainMenuUpdated::FreeCash == true
advance 4.5
expect pref.int("Coins") == 0
expect "HouseAds/RewardedAd/Card/Close".active == false
advance 0.6
expect pref.int("Coins") == 100
expect "Canvas/GaragePanel/TopBar/Coins/CoinsText".text == "100"
expect MainMenuUpdated::FreeCash == false
tap "HouseAds/RewardedAd/Card/Close"
frames 2
expect ads.showing == ""
expect ads.rewards == 1
expect ads.state("rewarded") == "Loading"
advance 1
expect ads.state("rewarded") == "Loaded"
expect pref.int("Coins") == 100
)S",
                                "--ads house");
    EXPECT_SCRIPT_PASSES(r);
}

// The rectangle of the quit dialog and the small banner, each where the service places it.
TEST(AdsScript, BannersShowWhereAskedAndHideOnRequest) {
    // A count of one shows that the dialog uses the rectangle already requested at start instead
    // of asking for another.
    ScriptRun r = RunMenuScript(std::string(kToMainMenu) + R"S(expect ads.visible("rect") == false
call MainMenuUpdated.ShowQuitAds
frames 2
expect ads.visible("rect") == true
expect ads.requests("rect") == 1
call MainMenuUpdated.HideRecBanner
frames 1
expect ads.visible("rect") == false
call AdmobAdsManager.showBanner
frames 1
expect ads.visible("banner") == true
call AdmobAdsManager.HideBanner
frames 1
expect ads.visible("banner") == false
)S",
                                "--ads house");
    EXPECT_SCRIPT_PASSES(r);
}

// Each network of the command line, as the console sees it.
TEST(AdsScript, TheCommandLinePicksTheNetwork) {
    struct Row {
        const char* args;
        const char* script;
    };
    // With slow 3 the ad is still Loading at 2.5 s and Loaded at 3.5 s, either side of the delay.
    // Offline the state stays NotLoaded rather than NoInventory, because no request goes out.
    const Row rows[] = {
        {"--ads none",
         "advance 1\nexpect ads.network == \"none\"\nexpect ads.state(\"interstitial\") == "
         "\"NoInventory\"\n"},
        {"--ads slow 3",
         "advance 2.5\nexpect ads.network == \"slow\"\nexpect ads.state(\"interstitial\") == "
         "\"Loading\"\nadvance 1\nexpect ads.state(\"interstitial\") == \"Loaded\"\n"},
        {"",
         "advance 1\nexpect ads.network == \"house\"\nexpect ads.state(\"rewarded\") == "
         "\"Loaded\"\n"},
        {"--offline",
         "advance 1\nexpect ads.state(\"interstitial\") == \"NotLoaded\"\nexpect "
         "ads.requests(\"banner\") == 0\n"},
    };
    for (const Row& row : rows) {
        // Rows without --ads play the game's own default, as a player gets it.
        ScriptRun r = RunConsoleScript(row.script, row.args, false, "", true);
        EXPECT_SCRIPT_PASSES(r) << row.args;
    }
}

TEST(AdsScript, FlakyRepeatsItselfForOneSeed) {
    // The get lines print states without judging them, so any outcome will do as long as both runs
    // agree. A show after a failed load requests again, which carries the sequence further.
    const std::string script =
        "advance 1\nget ads.state(\"interstitial\")\nget ads.state(\"rewarded\")\nget "
        "ads.state(\"banner\")\n"
        "call AdmobAdsManager.ShowInterstitial\nadvance 1\nget ads.state(\"interstitial\")\n"
        "call AdmobAdsManager.ShowInterstitial\nadvance 1\nget ads.state(\"interstitial\")\n";
    ScriptRun a = RunConsoleScript(script, "--ads flaky --seed 11");
    ScriptRun b = RunConsoleScript(script, "--ads flaky --seed 11");
    EXPECT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    // Guards against two runs that agree only because neither printed the states.
    EXPECT_NE(a.out.find("ads.state(\"rewarded\")"), std::string::npos);
}

TEST(AdsScript, BadNetworkOptionsAreRefused) {
    // In turn: an unknown network, a missing delay, one that is no number, a negative one, and no
    // network named.
    for (const char* args :
         {"--ads bogus", "--ads slow", "--ads slow soon", "--ads slow -1", "--ads"}) {
        ScriptRun r = RunConsoleScript("frames 1\n", args, true);
        EXPECT_EQ(r.status, 2) << args << ": " << r.out;
        EXPECT_NE(r.out.find("--ads"), std::string::npos) << args << ": " << r.out;
    }
}

}  // namespace

namespace {

// A parking level won by its bot through the player's inputs: completion shows the rectangle
// (not the banner), the double-coins video pays the level's coins once, Next shows an
// interstitial over the frozen game and the next level follows once it is closed.
TEST(AdsScript, ParkingLevelEndShowsItsAdsAndDoubleCoinsPaysOnce) {
    // Coins start at 0 to make the sums exact: the win pays 100, the video another 100, and 200
    // must still stand in the next level. The 5 s under the interstitial prove that the frozen
    // game does not move on, and also outlast the wait before the ad can be closed, so Escape
    // works. LevelNum then goes from 0 to 1.
    ScriptRun r = RunConsoleScript(R"S(pref set "Coins" 0
set MainMenuUpdated::modeName "Basic Parking"
set MainMenuUpdated::LevelNum 0
scene "Driving School+Pakring"
advance 1
expect ads.state("interstitial") == "Loaded"
expect ads.showing == ""
bot play 60
expect bot.result == "won"
expect ads.showing == ""
advance 8
expect "Canvas/ClearedPanel".active == true
expect ads.visible("rect") == true
expect ads.visible("banner") == false
expect pref.int("Coins") == 100
tap "Canvas/ClearedPanel/Window/DoubleCoinsBtn"
expect ads.showing == "rewarded"
advance 5.2
expect pref.int("Coins") == 200
expect "Canvas/ClearedPanel/Window/DoubleCoinsBtn".active == false
tap "HouseAds/RewardedAd/Card/Close"
expect ads.showing == ""
expect ads.rewards == 1
tap "Canvas/ClearedPanel/Window/NextBtn"
advance 1.1
expect ads.showing == "interstitial"
expect ads.visible("rect") == false
advance 5
expect scene.name == "Driving School+Pakring"
expect "Canvas/ClearedPanel".active == true
key escape down
frames 1
key escape up
frames 2
expect ads.showing == ""
advance 3
expect MainMenuUpdated::LevelNum == 1
expect "Canvas/ClearedPanel".active == false
expect ads.visible("banner") == true
expect pref.int("Coins") == 200
expect ads.rewards == 1
)S",
                                   "--ads house");
    EXPECT_SCRIPT_PASSES(r);
}

}  // namespace
