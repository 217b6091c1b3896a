/*
 * Checks the feedback the menu gives the player: labels, notices, sounds, button colours and the
 * press animation. Most tests put their expectations in the console script. Where a value has to
 * be compared with another sample or with data loaded in C++, the script prints it with get,
 * Values collects the printed lines in order and Vec parses those that are vectors. The order of
 * the get lines in a script therefore decides what each index means in the checks after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

#include "game/frontend/ModeIcons.h"
#include "tests/game/frontend/MenuScriptSupport.h"
#include "vehicle/VehicleCatalog.h"

// The menu's feedback around the fixed behaviours: what it shows and says when the player
// presses, through the real "Menu" scene.

namespace {
// Both conditions are needed: the status covers the run as a whole, and the summary shows that the
// expect lines were counted with none failing.
void ExpectPasses(const MenuRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

// The values of every `get EXPR` line for that expression, in order.
std::vector<std::string> Values(const std::string& out, const std::string& expr) {
    // A line counts when it starts with the expression followed by " = ", so the caller must
    // repeat the expression exactly as the script wrote it, quotes included. What follows is
    // returned untouched, which means that text values keep their quotes. An expression that was
    // not printed gives an empty list, so callers check the size before indexing.
    std::vector<std::string> v;
    std::istringstream in(out);
    const std::string head = expr + " = ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0) v.push_back(line.substr(head.size()));
    return v;
}

// Reads the printed form "(x, y, z)". Text that does not fit fails the test but still returns a
// vector, with 0 in the components that were not read.
glm::vec3 Vec(const std::string& s) {
    glm::vec3 v(0.0f);
    EXPECT_EQ(std::sscanf(s.c_str(), "(%f, %f, %f)", &v.x, &v.y, &v.z), 3) << s;
    return v;
}

const std::string kToGarage =
    std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/GarageBtn\"\nadvance 2\n";
// The quote stays open so that a script can add the level and close it, as in 3" for Level3.
const std::string kLevel = "\"Canvas/LevelSelectionGeneric/Scroll/Viewport/Content/Level";
}  // namespace

TEST(MenuComfortScript, TheMenuCameraStaysInFrontOfTheBackWallForAWholeTurn) {
    // 6 degrees a second: a full turn in a minute, sampled every second.
    std::string s = kToMainMenu;
    s += "get \"Showroom/BackWall\".position\nget \"Showroom/BackWall\".localScale\n";
    // At 6 degrees a second, 62 samples cover 372 degrees, a little more than the full turn, so
    // the far side is reached wherever the camera starts.
    for (int i = 0; i < 62; ++i) s += "advance 1\nget \"MenuCamPivot/MenuCam\".position\n";
    MenuRun r = RunMenuScript(s);
    ASSERT_EQ(r.status, 0) << r.out;
    auto wall = Values(r.out, "\"Showroom/BackWall\".position");
    auto depth = Values(r.out, "\"Showroom/BackWall\".localScale");
    auto cams = Values(r.out, "\"MenuCamPivot/MenuCam\".position");
    ASSERT_EQ(wall.size(), 1u);
    ASSERT_EQ(cams.size(), 62u);
    // The wall's front face, less a margin for the camera's near plane.
    const float front = Vec(wall[0]).z - Vec(depth[0]).z / 2.0f - 0.5f;
    float furthest = -1e9f;
    for (const auto& c : cams) furthest = std::max(furthest, Vec(c).z);
    EXPECT_LT(furthest, front) << "the camera passes behind the wall";
    // The samples do cover the turn's far side, where it used to pass behind the wall.
    EXPECT_GT(furthest, 8.0f);
}

// The balance is set once before the menu is reached and twice while it is on display. A single
// frame is enough for the label to follow, and 0 must be written out like any other number.
TEST(MenuComfortScript, TheMainMenuShowsTheCoinBalanceAndFollowsItsChanges) {
    ExpectPasses(RunMenuScript(R"S(pref set "Coins" 250
)S" + std::string(kToMainMenu) +
                               R"S(expect "Canvas/MenuPanel/TopBar/Coins/CoinsText".text == "250"
pref set "Coins" 975
frames 1
expect "Canvas/MenuPanel/TopBar/Coins/CoinsText".text == "975"
pref set "Coins" 0
frames 1
expect "Canvas/MenuPanel/TopBar/Coins/CoinsText".text == "0"
)S"));
}

// Fixing the day through dayOverride makes the result independent of the clock. On day 100 the
// prize takes 40 coins to 90; a direct call to Claim and another tap must then change nothing. On
// day 101 the next prize adds 100, giving 190. The direct call matters because it bypasses the
// disabled button, so the claim itself has to refuse a second payment.
TEST(MenuComfortScript, ClaimingTheDailyPrizePaysItOnceAndSpendsTheButton) {
    const std::string btn = "\"Canvas/DailyRewards/Panel/Window/ClaimBtn\"";
    MenuRun r =
        RunMenuScript(R"S(pref set "Coins" 40
set DailyRewards.dayOverride 100
)S" + std::string(kToMainMenu) +
                      "call MainMenuUpdated.OpenDailyRewards\nframes 1\nget " + btn +
                      ".Image.color\n" +
                      R"S(expect "Canvas/DailyRewards/Panel/Window/ClaimBtn/Label".text == "CLAIM"
tap "Canvas/DailyRewards/Panel/Window/ClaimBtn"
frames 1
expect pref.int("Coins") == 90
expect events.count("Reward Claimed  0") == 1
expect "Canvas/DailyRewards/Panel/Window/ClaimBtn".Button.interactable == false
expect "Canvas/DailyRewards/Panel/Window/ClaimBtn/Label".text == "CLAIMED"
expect "Canvas/MenuPanel/TopBar/Coins/CoinsText".text == "90"
)S" + "get " + btn + R"S(.Image.color
call DailyRewards.Claim
tap "Canvas/DailyRewards/Panel/Window/ClaimBtn"
frames 1
expect pref.int("Coins") == 90
expect events.count("Reward Claimed  0") == 1
expect events.count("Reward Claimed  1") == 0
set DailyRewards.dayOverride 101
call DailyRewards.Open
frames 1
expect "Canvas/DailyRewards/Panel/Window/ClaimBtn/Label".text == "CLAIM"
)S" + "get " + btn + R"S(.Image.color
tap "Canvas/DailyRewards/Panel/Window/ClaimBtn"
frames 1
expect pref.int("Coins") == 190
expect events.count("Reward Claimed  1") == 1
)S");
    ExpectPasses(r);
    // The script prints the colour three times: before the claim, after it and on the next day.
    // Index 1 must therefore differ from index 0, and index 2 must be equal to it.
    auto colors = Values(r.out, btn + ".Image.color");
    ASSERT_EQ(colors.size(), 3u) << r.out;
    EXPECT_NE(colors[1], colors[0]) << "a spent button looks like a ready one";
    EXPECT_EQ(colors[2], colors[0]) << "the next day's prize does not look ready";
}

// Five titles are the mode name in capitals, but DS reads DRIVING SCHOOL, so a title cannot be
// made from the name alone. The modes run one after another on the shared list, which shows that
// the title is replaced each time.
TEST(MenuComfortScript, EachLevelListCarriesItsModesTitle) {
    ExpectPasses(RunMenuScript(std::string(kToMainMenu) + R"S(call MainMenuUpdated.Play
call MainMenuUpdated.SelectMode "Basic Parking"
expect "Canvas/LevelSelectionGeneric/Title".text == "BASIC PARKING"
call MainMenuUpdated.SelectMode "Advanced Parking"
expect "Canvas/LevelSelectionGeneric/Title".text == "ADVANCED PARKING"
call MainMenuUpdated.SelectMode "One Touch Parking"
expect "Canvas/LevelSelectionGeneric/Title".text == "ONE TOUCH PARKING"
call MainMenuUpdated.SelectMode "Drawline Parking"
expect "Canvas/LevelSelectionGeneric/Title".text == "DRAWLINE PARKING"
call MainMenuUpdated.SelectMode "Escape Parking"
expect "Canvas/LevelSelectionGeneric/Title".text == "ESCAPE PARKING"
call MainMenuUpdated.SelectMode "DS"
expect "Canvas/LevelSelectionDS/Title".text == "DRIVING SCHOOL"
expect "Canvas/LevelSelectionDS".active == true
)S"));
}

TEST(MenuComfortScript, EveryModeCardHasAnIconOfItsOwn) {
    std::string s = kToMainMenu;
    for (int i = 0; i < 7; ++i)
        s += "get \"Canvas/ModeSelection/ModeScroll/Viewport/Content/Mode" + std::to_string(i) +
             "/Badge/Icon\".sprite\n";
    MenuRun r = RunMenuScript(s);
    ASSERT_EQ(r.status, 0) << r.out;
    std::set<std::string> known;
    // The names are wrapped in quotes because get prints a sprite name quoted and the two are
    // compared as plain text.
    for (const auto& n : game::ModeIcons::Names()) known.insert("\"" + n + "\"");
    std::set<std::string> used;
    for (int i = 0; i < 7; ++i) {
        auto v = Values(r.out, "\"Canvas/ModeSelection/ModeScroll/Viewport/Content/Mode" +
                                   std::to_string(i) + "/Badge/Icon\".sprite");
        ASSERT_EQ(v.size(), 1u) << r.out;
        EXPECT_TRUE(known.count(v[0])) << "card " << i << " shows " << v[0];
        // A set drops repeats, so seven cards give a size of seven only if no two of them show the
        // same icon.
        used.insert(v[0]);
    }
    EXPECT_EQ(used.size(), 7u) << "two cards share an icon";
}

// Walks through the start-up by hand because the welcome label itself is under test. The pointer
// is switched while a label is already on display, and the text must change within a frame,
// without the panel being opened again. The mode hint and the garage hint are each checked under
// both kinds of pointer as well.
TEST(MenuComfortScript, HintsNameTheGestureOfThePointerInUse) {
    ExpectPasses(RunMenuScript(R"S(advance 4.1
frames 1
expect "Canvas/WelcomeScreen/WelcomeBtn/Label".text == "CLICK TO START"
device pointer touch
frames 1
expect "Canvas/WelcomeScreen/WelcomeBtn/Label".text == "TAP TO START"
device pointer mouse
frames 1
expect "Canvas/WelcomeScreen/WelcomeBtn/Label".text == "CLICK TO START"
tap "Canvas/WelcomeScreen/WelcomeBtn"
advance 7
tap "Canvas/StarterPanel/DriveBtn"
advance 2
call DailyRewards.Close
call MainMenuUpdated.Play
frames 1
expect "Canvas/ModeSelection/ModeSelectionInfo/Text".text == "Drag or scroll the wheel to see every mode"
device pointer touch
frames 1
expect "Canvas/ModeSelection/ModeSelectionInfo/Text".text == "Swipe sideways to see every mode"
call MainMenuUpdated.Garage
advance 2
expect "Canvas/GaragePanel/Info360/Text".text == "Swipe to look around 360"
device pointer mouse
frames 1
expect "Canvas/GaragePanel/Info360/Text".text == "Drag, or hold Q / E, to look around 360"
)S"));
}

TEST(MenuComfortScript, TheGarageNamesEachCarWithFiguresFromTheVehicleList) {
    // The expected figures come from the same vehicle list the game ships with, so editing a car's
    // data does not break this test. What it checks is that the label follows the data.
    const auto& cars = vehicle::VehicleCatalog::Load(vehicle::VehicleCatalog::Path());
    ASSERT_GE(cars.size(), 3u);
    std::string s = kToGarage;
    // Reads a car and then moves on, so entry i of the printed values belongs to car i. The tap in
    // the last pass has no further car to show and nothing is read after it.
    for (size_t i = 0; i < cars.size(); ++i) {
        s += "frames 1\nget \"Canvas/GaragePanel/CarInfo/Name\".text\n"
             "get \"Canvas/GaragePanel/CarInfo/Figures\".text\n";
        s += "tap \"Canvas/GaragePanel/RightBtn\"\nadvance 1\n";
    }
    MenuRun r = RunMenuScript(s);
    ASSERT_EQ(r.status, 0) << r.out;
    auto names = Values(r.out, "\"Canvas/GaragePanel/CarInfo/Name\".text");
    auto figures = Values(r.out, "\"Canvas/GaragePanel/CarInfo/Figures\".text");
    ASSERT_EQ(names.size(), cars.size()) << r.out;
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(names[i], "\"" + cars[i].name + "\"");
        // The label shows whole numbers, rounded to the nearest and not cut off, so 119.6 would
        // have to read 120. The text is searched for and not compared as a whole, which leaves
        // room for other figures on the same label.
        const std::string speed = "Top speed " +
                                  std::to_string(static_cast<int>(std::lround(cars[i].topSpeed))) +
                                  " km/h";
        const std::string steer =
            "Steering " + std::to_string(static_cast<int>(std::lround(cars[i].maxSteerAngle)));
        EXPECT_NE(figures[i].find(speed), std::string::npos) << figures[i];
        EXPECT_NE(figures[i].find(steer), std::string::npos) << figures[i];
    }
}

// Level 3 is locked on a fresh install. Tapping it must bring the notice and one beep, and must
// not choose a level, show the play button or write a progress key. The notice is gone two seconds
// later. Tapping level 0 then works without a notice, and the beep count stays at 1 because a
// successful press makes no warning sound.
TEST(MenuComfortScript, ALockedLevelSaysSoAndChangesNothing) {
    ExpectPasses(RunMenuScript(std::string(kToMainMenu) + R"S(call MainMenuUpdated.Play
call MainMenuUpdated.SelectMode "Basic Parking"
advance 1
expect "Canvas/Notice/Box".active == false
tap )S" + kLevel + R"S(3"
frames 1
expect "Canvas/Notice/Box".active == true
expect "Canvas/Notice/Box/Text".text == "Locked: finish the level before it first"
expect audio.count("beep") == 1
expect MainMenuUpdated::LevelNum == 0
expect "Canvas/LevelSelectionGeneric/PlayBtn".active == false
expect pref.has("BPLevelsUnlocked") == false
advance 2
expect "Canvas/Notice/Box".active == false
tap )S" + kLevel + R"S(0"
frames 1
expect "Canvas/Notice/Box".active == false
expect audio.count("beep") == 1
expect "Canvas/LevelSelectionGeneric/PlayBtn".active == true
)S"));
}

// Pressing BUY with 999 coins for a car that costs 1000 must give a notice and one beep, and leave
// coins, ownership and current car as they were. The second press, with the full price, shows that
// the refusal leaves the button usable. The beep count is a running total, so a value still at 1
// proves that the purchase was silent.
TEST(MenuComfortScript, BuyingWithTooFewCoinsSaysSoAndChangesNothing) {
    ExpectPasses(RunMenuScript(R"S(pref set "Coins" 999
)S" + kToGarage + R"S(tap "Canvas/GaragePanel/RightBtn"
advance 1
tap "Canvas/GaragePanel/BuyBtn"
frames 1
expect "Canvas/Notice/Box".active == true
expect "Canvas/Notice/Box/Text".text == "Not enough coins"
expect audio.count("beep") == 1
expect pref.int("Coins") == 999
expect pref.int("Vehicle1") == 0
expect MainMenuUpdated::currentVehicle == 0
expect "Canvas/GaragePanel/BuyBtn".active == true
advance 2
expect "Canvas/Notice/Box".active == false
pref set "Coins" 1000
tap "Canvas/GaragePanel/BuyBtn"
frames 1
expect pref.int("Vehicle1") == 1
expect "Canvas/Notice/Box".active == false
expect audio.count("beep") == 1
)S"));
}

// The click sound and the change of size must be there three frames after the tap, while the
// welcome screen itself stays for the whole sequence: still up after 5.8 s, gone at 6.7 s. The
// size is printed twice, during the animation and after the screen has closed, and the second
// value must be back at 1.
TEST(MenuComfortScript, TheWelcomeButtonAnswersAtOnceAndTheSequenceKeepsItsTime) {
    MenuRun r = RunMenuScript(R"S(advance 4.1
expect audio.count("click") == 0
tap "Canvas/WelcomeScreen/WelcomeBtn"
frames 3
expect audio.count("click") == 1
get "Canvas/WelcomeScreen/WelcomeBtn".localScale
advance 5.8
expect "Canvas/WelcomeScreen".active == true
advance 0.9
expect "Canvas/WelcomeScreen".active == false
get "Canvas/WelcomeScreen/WelcomeBtn".localScale
)S");
    ExpectPasses(r);
    auto scales = Values(r.out, "\"Canvas/WelcomeScreen/WelcomeBtn\".localScale");
    ASSERT_EQ(scales.size(), 2u) << r.out;
    // A punch swings both ways: any clear change of size is the press showing.
    EXPECT_GT(std::abs(Vec(scales[0]).x - 1.0f), 0.01f)
        << "no press animation on the frames after the tap";
    EXPECT_NEAR(Vec(scales[1]).x, 1.0f, 1e-3f) << "the press animation leaves the button grown";
}
