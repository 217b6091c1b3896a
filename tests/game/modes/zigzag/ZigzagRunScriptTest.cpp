/*
 * Plays the mode from outside: a test writes a console script as text, hands it to
 * RunConsoleScript with command-line options such as the seed, and judges the exit status and
 * printed output. The expect lines inside a script are counted by the console and checked through
 * ExpectPasses, while values that C++ has to compare are printed by get lines and read back with
 * Printed. Preferences are set ahead of the scene line so that the scene starts with them. A fixed
 * seed makes a run repeatable, which the frame counts and the exact balances depend on.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/ScriptRun.h"

// Whole runs of the zigzag runner through the real scene, played by its bot with the "Submit"
// button only.

namespace {
const char* kScene = "scene \"Zigzag Parking\"\n";
// The two blanks before the closing quote belong to the event's name. A misspelt name would make a
// check for zero events pass without testing anything, so the same spelling is also checked for a
// count of 1.
const char* kFailed = "\"Zig Zag Runner Mode Level Failed  \"";
const char* kDistance = "\"Zig Zag Runner Distance Covered\"";

// The status and the summary are both checked. The blank in front of the 0 matters: without it "10
// failed" would match as well. The full output goes into the failure message, as it shows which
// line of the script went wrong.
void ExpectPasses(const ScriptRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

// The number a `get EXPR` line printed.
long Printed(const ScriptRun& r, const std::string& expr) {
    // Returns the first match in the output, or -1 if the expression was not printed. The
    // expression is put into a pattern, so its dots, brackets and quotes are escaped first:
    // pref.int("Money") becomes pref\.int\(\"Money\"\). Other special characters, such as a plus
    // sign, are not escaped.
    std::smatch m;
    std::regex line(std::regex_replace(expr, std::regex(R"([.()\[\]"])"), R"(\$&)") +
                    R"( = (-?\d+))");
    if (!std::regex_search(r.out, m, line)) return -1;
    return std::stol(m[1]);
}

// The bot plays for a while, then lets go: the car runs into the next corner's barrier.
std::string StopTurningRun(int money, int best) {
    // The timeout result shows that the bot was still alive when it let go, so the death in the
    // 300 frames after it comes from not turning. Both arguments are stored before the scene
    // loads. The script ends by printing the score, the balance and the best, for the caller to
    // read with Printed.
    return "pref set \"Money\" " + std::to_string(money) +
           "\npref set \"Zigzag Parking_HighScore\" " + std::to_string(best) + "\n" + kScene +
           "bot play 8\nexpect bot.result == \"timeout\"\nframes 300\n"
           "expect ZIRGameController.isGameOver == true\n"
           "expect \"Canvas/GameOver\".active == true\n"
           "get ZIRGameController.score\n"
           "expect events.count(" +
           kFailed +
           ") == 1\n"
           "expect events.count(" +
           kDistance +
           ") == 0\n"
           "expect ads.count(\"ShowInterstitial\") == 1\n"
           "expect audio.count(\"fail\") == 1\n"
           "expect \"Audio/Music\".AudioSource.mute == true\n"
           "get pref.int(\"Money\")\nget pref.int(\"Zigzag Parking_HighScore\")\n";
}
}  // namespace

// Ten steps of 0.1 take the speed from 1.0 to 2.0. The last item may carry the score to 5,500, for
// example 5,300 + 200, but the points that win the run do not step the speed, so it still ends at
// exactly 2.0.
TEST(ZigzagRun, BotReaches5000PointsWithoutDyingAndTheGameRunsAtDoubleSpeed) {
    // The run is set to end at 5,400: past the tenth step at 5,000 and before an eleventh, whatever
    // the timing, since no item gives more than 200.
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(set ZIRGameController.scoreToWin 5400
bot play 90
expect bot.result == "won"
expect ZIRGameController.score >= 5400
expect time.scale == 2.0
expect ZIRGameController.gameSpeed == 2.0
expect events.count("Zig Zag Runner Mode Launched") == 1
expect events.count("Zig Zag Runner Mode Level Failed  ") == 0
)S",
                                   "--seed 3");
    ExpectPasses(r);
}

TEST(ZigzagRun, ACarThatStopsTurningDiesPaysItsPointsAndKeepsABetterBest) {
    // A best score out of reach stays as it was.
    ScriptRun high = RunConsoleScript(StopTurningRun(50, 1000000), "--seed 5");
    ExpectPasses(high);
    long score = Printed(high, "ZIRGameController.score");
    // The runs below build on this number: score - 1 has to be a best that was beaten, and a score
    // of zero would prove nothing about the payout.
    ASSERT_GT(score, 0) << high.out;
    EXPECT_EQ(Printed(high, "pref.int(\"Money\")"), 50 + score);
    EXPECT_EQ(Printed(high, "pref.int(\"Zigzag Parking_HighScore\")"), 1000000);

    // One just under it is beaten and replaced by the run's score.
    ScriptRun low = RunConsoleScript(StopTurningRun(0, static_cast<int>(score) - 1), "--seed 5");
    ExpectPasses(low);
    // The two runs differ in their stored balance and best score, so this also shows that neither
    // changes how the run plays.
    EXPECT_EQ(Printed(low, "ZIRGameController.score"), score) << "the same seed plays the same run";
    EXPECT_EQ(Printed(low, "pref.int(\"Money\")"), score);
    EXPECT_EQ(Printed(low, "pref.int(\"Zigzag Parking_HighScore\")"), score);

    // A balance at the top of the range stops there instead of wrapping negative.
    ScriptRun full = RunConsoleScript(StopTurningRun(2147483600, 1000000), "--seed 5");
    ExpectPasses(full);
    // There is room for 47 more points below the largest int. A score of 100, for example, would
    // make 2147483700, which is 53 too many.
    EXPECT_EQ(Printed(full, "pref.int(\"Money\")"), 2147483647L);
}

// The speed is first shown to be above 1.0, or the reset would prove nothing. The tap resets it
// and sends the event at once, while the old run stays on screen until the reload, between 0.9 and
// 1.1 s later. The launch count of 2 includes the first start, as event counts outlive the reload.
TEST(ZigzagRun, PlayAgainFromGameOverSendsTheReplayEventAndReloadsAtNormalSpeedAfterItsDelay) {
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(bot play 20
frames 400
expect ZIRGameController.isGameOver == true
expect time.scale > 1.0
tap "Canvas/GameOver/Base/RestartBtn"
expect time.scale == 1
expect events.count("Zig Zag Runner Mode Level Replay  ") == 1
advance 0.9
expect ZIRGameController.isGameOver == true
advance 0.2
expect ZIRGameController.isGameOver == false
expect ZIRGameController.score == 0
expect events.count("Zig Zag Runner Mode Launched") == 2
)S",
                                   "--seed 9");
    ExpectPasses(r);
}

// Three inputs in a row flip the heading 0, 90, 0, 90, so one that was ignored or counted twice
// would show. LevelUp makes the speed 1.1 before the pause, which tells resuming at the run's own
// speed from resuming at 1. While paused neither a tap nor a direct TurnPlayer call may turn the
// car, and the Submit that resumes must not turn it either.
TEST(ZigzagRun, TapSpaceAndPadTurnCancelPausesAndEitherButtonResumesAtTheRunsSpeed) {
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(frames 1
tap 400 700
expect ZIRGameController.turnDirection == 90
expect "Players/Hatchback".ZIRPlayer.turnDirection == 90
key space down
frames 1
key space up
expect ZIRGameController.turnDirection == 0
button Submit down
frames 1
button Submit up
expect ZIRGameController.turnDirection == 90
call ZIRGameController.LevelUp
key escape down
frames 1
key escape up
expect ZIRGameController.isPaused == true
expect time.scale == 0
expect "Canvas/Pause".active == true
expect "Canvas/Game".active == false
tap 400 700
call ZIRGameController.TurnPlayer
frames 30
expect ZIRGameController.turnDirection == 90
button Submit down
frames 1
button Submit up
expect ZIRGameController.isPaused == false
expect time.scale == 1.1
expect ZIRGameController.turnDirection == 90
expect "Canvas/Game".active == true
)S",
                                   "--seed 2");
    ExpectPasses(r);
}

TEST(ZigzagRun, OnTheGameOverScreenSubmitPlaysAgainAndCancelGoesToTheMenuBothAtNormalSpeed) {
    // Both cases start from a run that had sped up, so the later check for a scale of 1 shows a
    // real reset on either way out.
    const std::string toGameOver =
        std::string(kScene) +
        "bot play 15\nframes 400\nexpect ZIRGameController.isGameOver == true\n"
        "expect time.scale > 1.0\n";
    struct Case {
        const char* key;
        const char* scene;
        const char* after;
    } cases[] = {{"space", "Zigzag Parking", "expect ZIRGameController.isGameOver == false\n"},
                 {"escape", "Menu", "expect MainMenuUpdated.instance != none\n"}};
    for (const Case& c : cases) {
        ScriptRun r = RunConsoleScript(
            toGameOver + "key " + c.key + " down\nframes 2\nkey " + c.key +
                " up\nframes 2\nexpect time.scale == 1\nexpect scene.name == \"" + c.scene + "\"\n",
            "--seed 4");
        ExpectPasses(r);
    }
}

TEST(ZigzagRun, TheSameSeedBuildsTheSameRoadItemsAndScenery) {
    // The printed values cover the end of the road, the score, the car and two pieces of scenery,
    // so a difference in any of them shows up when the outputs are compared.
    const std::string script = std::string(kScene) + R"S(bot play 25
get ZIRGameController.nextRoadSection.position
get ZIRGameController.score
get "Players/Hatchback".position
get "Bush/Leaves".localScale
get "Rock/Stone".localEulerAngles
)S";
    ScriptRun a = RunConsoleScript(script, "--seed 11");
    ScriptRun b = RunConsoleScript(script, "--seed 11");
    ScriptRun c = RunConsoleScript(script, "--seed 12");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out) << "another seed, another road";
    // Whatever else draws random numbers during the run (here three extra speed-step messages)
    // leaves the road as the seed made it.
    std::string busy = script;
    // The calls go in after the scene line and before the bot starts, so they draw random numbers
    // ahead of the whole played part. Since the complete outputs are compared, the call lines must
    // not print anything themselves.
    busy.insert(busy.find("bot play"),
                "call ZIRGameController.LevelUpEffect\n"
                "call ZIRGameController.LevelUpEffect\ncall ZIRGameController.LevelUpEffect\n");
    ScriptRun d = RunConsoleScript(busy, "--seed 11");
    EXPECT_EQ(a.out, d.out);
}

TEST(ZigzagRun, TheSharedSoundSettingSilencesTurnsPickupsJinglesAndMusic) {
    // The stored value is inverted: 0 means sound on and 1 means off. The other two fields are
    // script text, pasted in as the comparison for the three sound counts and as the expected mute
    // state of the music.
    struct Case {
        int sound;
        const char* heard;
        const char* muted;
    } cases[] = {{0, "> 0", "false"}, {1, "== 0", "true"}};
    for (const Case& c : cases) {
        ScriptRun r =
            RunConsoleScript("pref set \"Sound\" " + std::to_string(c.sound) + "\n" + kScene +
                                 "bot play 12\n"
                                 "expect audio.count(\"click\") " +
                                 c.heard +
                                 "\n"
                                 "expect audio.count(\"coin\") " +
                                 c.heard +
                                 "\n"
                                 "expect audio.count(\"checkpoint\") " +
                                 c.heard +
                                 "\n"
                                 "expect \"Audio/Music\".AudioSource.mute == " +
                                 c.muted + "\n",
                             "--seed 6");
        ExpectPasses(r);
    }
}

TEST(ZigzagRun, TheStartPromptSpeaksTheDevicesLanguage) {
    struct Case {
        const char* os;
        const char* text;
    } cases[] = {{"Linux 6.1", "CLICK, SPACE OR A TO TURN"},
                 {"Android 14", "TAP TO TURN"},
                 {"Xbox One", "PRESS 'A' TO TURN"},
                 {"Plan 9", "CLICK, SPACE OR A TO TURN"}};  // unknown: the text as placed
    for (const Case& c : cases) {
        // The system name goes in quotes inside the option string because names such as "Xbox One"
        // contain a blank.
        ScriptRun r = RunConsoleScript(std::string(kScene) +
                                           "frames 1\nexpect \"Canvas/Game/Help\".text == \"" +
                                           c.text + "\"\n",
                                       std::string("--os \"") + c.os + "\"");
        ExpectPasses(r);
    }
}

// A single tap and no further turn ends the run quickly. The balance is still 600 afterwards, so
// the run must not collect points, which would be paid in. The Estate is refused at 600, while the
// Sedan at 500 leaves 100. The bought car appears only after the restart, and 1.2 s is long enough
// for the delayed reload.
TEST(ZigzagRun, TheShopSellsEveryCatalogueCarAndTheBoughtCarDrivesTheNextRun) {
    ScriptRun r = RunConsoleScript(std::string("pref set \"Money\" 600\n") + kScene +
                                       R"S(expect ZIRGameController.playerObjects.count == 12
frames 1
tap 400 700
frames 200
expect ZIRGameController.isGameOver == true
expect "Canvas/AdLoading".active == true
frames 60
expect "Canvas/AdLoading".active == false
expect ads.count("ShowInterstitial") == 1
tap "Canvas/GameOver/Base/ShopBtn"
frames 2
expect "Canvas/Shop".active == true
expect "Canvas/Shop/Money".text == "600$"
expect "Canvas/Shop/Items/Sedan/TextPrice".text == "500$"
expect "Canvas/Shop/Items/Hatchback/TextPrice".active == false
tap "Canvas/Shop/Items/Estate"
frames 2
expect pref.int("EstateUnlock") == 0
expect pref.int("Money") == 600
tap "Canvas/Shop/Items/Sedan"
frames 2
expect pref.int("SedanUnlock") == 1
expect pref.int("Money") == 100
expect pref.int("CurrentPlayer") == 1
expect "Canvas/Shop/Money".text == "100$"
expect "Canvas/Shop/Items/Sedan/TextPrice".active == false
tap "Canvas/Shop/CloseBtn"
frames 2
expect "Canvas/Shop".active == false
tap "Canvas/GameOver/Base/RestartBtn"
frames 2
advance 1.2
expect "Players/Sedan".active == true
expect "Players/Hatchback".active == false
expect ZIRGameController.currentVehicle.name == "Sedan"
)S",
                                   "--seed 1");
    ExpectPasses(r);
}

// The exact 1500 depends on the seed, since an item worth more than the missing points would
// overshoot the goal. A win is told from a loss by what is absent as well: no failure event and no
// interstitial. Two frames pass before the events are counted.
TEST(ZigzagRun, ARunWonByPointsStopsTheCarSendsTheDistanceAndNoFailure) {
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(set ZIRGameController.scoreToWin 1500
bot play 30
expect bot.result == "won"
expect "Canvas/Victory".active == true
expect "Canvas/Victory/Base/TextScore".text == "SCORE 1500"
expect "Canvas/Victory/Base/TextHighScore".text == "HIGH SCORE 1500"
expect pref.int("Money") == 1500
expect "Players/Hatchback".ZIRPlayer.isVictorious == true
frames 2
expect events.count("Zig Zag Runner Distance Covered") == 1
expect events.value("Zig Zag Runner Distance Covered") > 20
expect events.count("Zig Zag Runner Mode Level Failed  ") == 0
expect audio.count("success") == 1
expect ads.count("ShowInterstitial") == 0
)S",
                                   "--seed 8");
    ExpectPasses(r);
}

// The 260 frames cover the death and the ad loading screen, so the tap meets a free shop button.
// One step right goes from the Hatchback to the Sedan, and 700 - 500 leaves 200. The first Escape
// closes the shop and stays in the scene; with the shop closed, the second goes to the menu.
TEST(ZigzagRun, KeysInTheShopBuyAndCloseItInsteadOfLeavingTheResultScreen) {
    ScriptRun r = RunConsoleScript(std::string("pref set \"Money\" 700\n") + kScene + R"S(frames 1
tap 400 700
frames 260
expect ZIRGameController.isGameOver == true
tap "Canvas/GameOver/Base/ShopBtn"
frames 2
expect nav.selected == "Canvas/Shop/Items/Hatchback"
key right down
frames 1
key right up
frames 1
key return down
frames 1
key return up
frames 2
expect pref.int("SedanUnlock") == 1
expect pref.int("Money") == 200
expect scene.name == "Zigzag Parking"
expect ZIRGameController.isGameOver == true
key escape down
frames 1
key escape up
frames 2
expect "Canvas/Shop".active == false
expect scene.name == "Zigzag Parking"
key escape down
frames 1
key escape up
frames 2
expect scene.name == "Menu"
)S",
                                   "--seed 1");
    ExpectPasses(r);
}

// The mouse click could leave the pause button selected, and a later Space would then press it
// again. The final heading of 90 stands for exactly one turn: the first Space resumed without
// turning, and the second turned without pausing.
TEST(ZigzagRun, AfterPausingWithTheMouseAndResumingWithSpaceSpaceOnlyTurns) {
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(frames 1
tap "Canvas/Game/PauseBtn"
frames 2
expect ZIRGameController.isPaused == true
key space down
frames 1
key space up
frames 1
expect ZIRGameController.isPaused == false
key space down
frames 1
key space up
frames 1
expect ZIRGameController.isPaused == false
expect ZIRGameController.turnDirection == 90
)S",
                                   "--seed 1");
    ExpectPasses(r);
}

// Walks the selection from Play Again to the shop and back by keys alone. Space must press the
// selected button and not also replay, so the run has to be still over while the shop is open.
// Closing the shop gives the selection back to the button that opened it. After the replay event
// the old run stays for about a second, hence the last wait of 1.1 s.
TEST(ZigzagRun, KeysAndPadOnTheResultScreenStartOnPlayAgainAndMoveToTheShop) {
    // Offline there is no interstitial to take the selection away.
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(frames 1
tap 400 700
frames 200
expect ZIRGameController.isGameOver == true
expect nav.selected == "Canvas/GameOver/Base/RestartBtn"
key right down
frames 1
key right up
frames 1
expect nav.selected == "Canvas/GameOver/Base/ShopBtn"
key space down
frames 1
key space up
frames 2
expect "Canvas/Shop".active == true
expect ZIRGameController.isGameOver == true
key escape down
frames 1
key escape up
frames 2
expect "Canvas/Shop".active == false
expect nav.selected == "Canvas/GameOver/Base/ShopBtn"
key left down
frames 1
key left up
frames 1
key space down
frames 1
key space up
frames 2
expect events.count("Zig Zag Runner Mode Level Replay  ") == 1
expect ZIRGameController.isGameOver == true
advance 1.1
expect ZIRGameController.isGameOver == false
)S",
                                   "--seed 1 --offline");
    ExpectPasses(r);
}

// The ad opens within 1.1 s of the first checks, and its close button has the selection after a
// further 3.1 s. Escape must close just the ad: without one it leads from this screen to the menu,
// so the game-over screen is checked to be still active. The step to the right then shows that the
// selection works and is not merely set.
TEST(ZigzagRun, AfterTheGameOverAdClosesTheKeysStillMoveTheResultScreensSelection) {
    // Online the game-over screen is followed by a house interstitial; once it is closed the
    // screen has its selection back, so the arrows work without a click first.
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(frames 1
tap 400 700
frames 200
expect ZIRGameController.isGameOver == true
expect nav.selected == "Canvas/GameOver/Base/RestartBtn"
advance 1.1
expect ads.showing == "interstitial"
advance 3.1
expect nav.selected == "HouseAds/InterstitialAd/Card/Close"
key escape down
frames 1
key escape up
frames 2
expect ads.showing == ""
expect "Canvas/GameOver".active == true
expect nav.selected == "Canvas/GameOver/Base/RestartBtn"
key right down
frames 1
key right up
frames 1
expect nav.selected == "Canvas/GameOver/Base/ShopBtn"
)S",
                                   "--seed 1 --ads house");
    ExpectPasses(r);
}

// Space resumes a paused run when nothing else claims it, so the pause state is checked again
// after each press. Pressing twice takes the volume to 0 and back to 1, and the icon has to follow
// both times.
TEST(ZigzagRun, SpaceOnAPauseButtonReachedByTheKeysPressesOnlyThatButton) {
    // Muting from the keyboard keeps the game paused and the icon shows the muted speaker; Esc
    // then resumes the run.
    std::string s = std::string(kScene) +
                    "frames 30\nkey escape down\nframes 1\nkey escape up\n"
                    "frames 2\nexpect ZIRGameController.isPaused == true\n";
    // Four steps down lead from the selection the pause screen opens with to the sound button, so
    // adding or moving a button there changes this number. Every press is released and followed by
    // a frame, so that it counts as a separate step.
    for (int i = 0; i < 4; ++i) s += "key down down\nframes 1\nkey down up\nframes 1\n";
    s += R"S(expect nav.selected == "Canvas/Pause/SoundBtn"
expect "Canvas/Pause/SoundBtn/Focus".Image.tint.a == 1
key space down
frames 1
key space up
frames 2
expect pref.float("SoundVolume") == 0
expect ZIRGameController.isPaused == true
expect time.scale == 0
expect "Canvas/Pause".active == true
expect "Canvas/Pause/SoundBtn/Icon".Image.sprite == "SoundOff"
key space down
frames 1
key space up
frames 2
expect pref.float("SoundVolume") == 1
expect "Canvas/Pause/SoundBtn/Icon".Image.sprite == "SoundOn"
expect ZIRGameController.isPaused == true
key escape down
frames 1
key escape up
frames 2
expect ZIRGameController.isPaused == false
expect time.scale == 1
)S";
    ExpectPasses(RunConsoleScript(s, "--seed 1"));
}

namespace {

// The car sets off on its own the moment the run starts; the straight it starts on must leave a
// new player time to read the turn prompt before the first corner, and then the corner must
// still be deadly when nobody turns.
TEST(ZigzagRun, TheStartingStraightLeavesTimeToReadThePromptBeforeTheFirstCorner) {
    // Nobody turns in this run. After 4 s the car must still be on its way with the prompt
    // showing, and after 12 s it must be dead, so the first corner has to come between those
    // times.
    ScriptRun r = RunConsoleScript(std::string(kScene) + R"S(advance 4
expect "Players/Hatchback".active == true
expect "Canvas/Game/Help".active == true
expect ZIRGameController.isGameOver == false
advance 8
expect ZIRGameController.isGameOver == true
)S",
                                   "--seed 3");
    ExpectPasses(r);
    // The script holds four expect lines; asking for four passes makes sure that they were really
    // evaluated, which a count of zero failures would not show.
    EXPECT_NE(r.out.find("4 passed"), std::string::npos) << r.out;
}

}  // namespace
