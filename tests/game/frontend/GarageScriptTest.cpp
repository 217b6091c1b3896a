/*
 * Drives the garage by feeding console scripts to the real menu scene and reading back the printed
 * results. A script is a list of taps, calls and waits with expect lines between them, and it
 * usually starts with kToGarage, which walks from launch into the garage. Preferences such as
 * coins and owned cars are set before that walk, so the garage opens on them. The last test
 * assembles its scripts from shared pieces and has to keep a count of their expect lines.
 */
#include <gtest/gtest.h>

#include "tests/game/frontend/MenuScriptSupport.h"

// The garage through the real scene: purchases, browsing and the drag limits of its camera.

namespace {
// Asks for a zero exit status and for the summary text as well. The space before the 0 matters:
// without it "10 failed" would match too.
void ExpectPasses(const MenuRun& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}
// The two seconds after the tap let the change of panel finish before a script looks at the garage
// or presses its buttons.
const std::string kToGarage =
    std::string(kToMainMenu) + "tap \"Canvas/MenuPanel/GarageBtn\"\nadvance 2\n";
}  // namespace

// The same car is tried with 999 coins and then with 1000, its exact price, so the boundary is
// tested from both sides. Browsing moves vehicleNum to the car on display, while currentVehicle
// stays 0 until the purchase goes through. The scripts use the S delimiter because text such as
// pref.int("360") contains a quote followed by a bracket, which would end a plain raw string.
TEST(GarageScript, BuyingWithExactlyThePriceSucceedsAndTooFewCoinsDoNothing) {
    ExpectPasses(RunMenuScript(R"S(pref set "Coins" 999
)S" + kToGarage + R"S(expect "Canvas/GaragePanel".active == true
expect "Canvas/GaragePanel/Info360".active == true
expect pref.int("360") == 1
expect "Canvas/GaragePanel/LeftBtn".Button.interactable == false
expect "Canvas/GaragePanel/SelectBtn".active == true
tap "Canvas/GaragePanel/RightBtn"
expect MainMenuUpdated.vehicleNum == 1
expect "Canvas/GaragePanel/BuyBtn".active == true
expect "Canvas/GaragePanel/SelectBtn".active == false
expect "Canvas/GaragePanel/BuyBtn/Price".text == "1000"
expect "Vehicles/Sedan".active == true
expect "Vehicles/Hatchback".active == false
tap "Canvas/GaragePanel/BuyBtn"
expect pref.int("Coins") == 999
expect pref.int("Vehicle1") == 0
expect MainMenuUpdated::currentVehicle == 0
pref set "Coins" 1000
tap "Canvas/GaragePanel/BuyBtn"
expect pref.int("Coins") == 0
expect pref.int("Vehicle1") == 1
expect MainMenuUpdated::currentVehicle == 1
expect "Canvas/GaragePanel/SelectBtn".active == true
expect "Canvas/GaragePanel/BuyBtn".active == false
expect "Canvas/GaragePanel/TopBar/Coins/CoinsText".text == "0"
)S"));
}

// vehicleNum is the car on display and currentVehicle the last owned one shown, so on locked car 2
// they read 2 and 1. A second call made while canVehicleChange is false is ignored, which is why
// vehicleNum stays 1 and why the other steps are separated by a one second wait. The final call to
// the left comes at car 0: the number does not move, yet canVehicleChange still turns false.
TEST(GarageScript, BrowsingKeepsTheLastOwnedVehicleAndStopsAtTheEnds) {
    ExpectPasses(RunMenuScript(R"S(pref set "Vehicle1" 1
)S" + kToGarage + R"S(call MainMenuUpdated.ChangeVehicle "right"
expect MainMenuUpdated::currentVehicle == 1
expect MainMenuUpdated.canVehicleChange == false
call MainMenuUpdated.ChangeVehicle "right"
expect MainMenuUpdated.vehicleNum == 1
advance 1
call MainMenuUpdated.ChangeVehicle "left"
expect MainMenuUpdated::currentVehicle == 0
advance 1
call MainMenuUpdated.ChangeVehicle "right"
advance 1
call MainMenuUpdated.ChangeVehicle "right"
expect MainMenuUpdated.vehicleNum == 2
expect MainMenuUpdated::currentVehicle == 1
expect "Canvas/GaragePanel/BuyBtn".active == true
advance 1
call MainMenuUpdated.ChangeVehicle "left"
advance 1
call MainMenuUpdated.ChangeVehicle "left"
advance 1
call MainMenuUpdated.ChangeVehicle "left"
expect MainMenuUpdated.vehicleNum == 0
expect MainMenuUpdated::currentVehicle == 0
expect "Vehicles/Hatchback".active == true
expect "Canvas/GaragePanel/LeftBtn".Button.interactable == false
expect "Canvas/GaragePanel/RightBtn".Button.interactable == true
expect MainMenuUpdated.canVehicleChange == false
)S"));
}

// Sideways the angle keeps adding up, past 80 after one drag and past 170 after two. Vertically
// the script expects exact values, 25 and -8, because a clamped angle lands on its limit however
// long the drag is. Leaving the garage must put the angle, the pivot and the camera back to their
// starting pose.
TEST(GarageScript, DragTurnsWithoutLimitSidewaysButStopsAtTheVerticalLimits) {
    ExpectPasses(RunMenuScript(kToGarage + R"S(drag 400 540 1900 540 0.5
expect "Canvas/GaragePanel/Info360".active == false
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotation > 80
drag 300 540 1900 540 0.5
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotation > 170
drag 1300 800 1300 300 0.5
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotationY == 25
drag 1300 300 1300 800 0.5
drag 1300 300 1300 800 0.5
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotationY == -8
advance 1
call MainMenuUpdated.BackFromGarage
advance 2
expect "GarageCamPivot/GarageCam".rotate_around_object.dragRotation == 0
expect "GarageCamPivot".eulerAngles == (0, 0, 0)
expect "GarageCamPivot/GarageCam".localPosition == (0, 1.4, -7)
expect "Canvas/MenuPanel".active == true
)S"));
}

// Leaving the garage while a locked car is on display: the menu's turntable shows the car PLAY
// drives (the last owned one shown), and the garage reopens on it with SELECT. Sedan (1) is
// owned and shown first; Estate (2) is locked.
TEST(GarageScript, EveryWayOutShowsTheCarThatWillBeDriven) {
    // Starts each case: both preferences are set before the walk, then one tap and a second's wait
    // leave the owned Sedan on display.
    const std::string onSedan = "pref set \"Vehicle1\" 1\npref set \"Coins\" 5000\n" + kToGarage +
                                "tap \"Canvas/GaragePanel/RightBtn\"\nadvance 1\n";
    const std::string toEstate = "tap \"Canvas/GaragePanel/RightBtn\"\nadvance 1\n";
    const std::string pressEsc = "key escape down\nframes 1\nkey escape up\nframes 2\n";
    // What the player sees once back on the menu, and on opening the garage again.
    auto shown = [](int n) {
        const std::string on = std::to_string(n);
        return "advance 2\nexpect \"Canvas/MenuPanel\".active == true\n"
               "expect MainMenuUpdated.vehicleNum == " +
               on + "\nexpect MainMenuUpdated::currentVehicle == " + on +
               "\nexpect \"Vehicles/Sedan\".active == " + (n == 1 ? "true" : "false") +
               "\nexpect \"Vehicles/Estate\".active == " + (n == 2 ? "true" : "false") +
               // Back on its stand: a change cut short would leave it raised or sunk.
               "\nexpect \"Vehicles/" + (n == 1 ? "Sedan" : "Estate") +
               "\".localPosition == (0.52, 0, 1)\n"
               "tap \"Canvas/MenuPanel/GarageBtn\"\nadvance 2\n"
               "expect \"Canvas/GaragePanel/SelectBtn\".active == true\n"
               "expect \"Canvas/GaragePanel/BuyBtn\".active == false\n"
               "expect \"Canvas/GaragePanel/RightBtn\".Button.interactable == true\n";
    };
    // Number of expect lines in the text built by shown: six on the menu and three after the
    // garage is opened again. Change it together with that text.
    const int kShownExpects = 9;
    // As the fader starts to reveal the menu.
    const std::string revealed =
        "advance 0.8\nexpect \"Vehicles/Estate\".active == false\n"
        "expect \"Vehicles/Sedan\".active == true\n"
        "expect \"Vehicles/Estate\".localPosition == (0.52, 0, 1)\n";
    const int kRevealedExpects = 3;
    // The number in each case is the count of expect lines in its script, so a line added to a
    // case or to a shared piece has to be added here too. The case cut short while dropping in,
    // for example, has 9 from shown, 1 of its own and 3 from revealed. In the purchase case 5000
    // coins become 3500, so the Estate costs 1500.
    ExpectMenuCasesPass(
        {
            {"back button", toEstate + "tap \"Canvas/GaragePanel/BackBtn\"\n" + shown(1),
             kShownExpects},
            {"Escape after browsing with the keys",
             "key right down\nframes 1\nkey right up\nframes 2\nadvance 1\n"
             "expect MainMenuUpdated.vehicleNum == 2\n" +
                 pressEsc + shown(1),
             kShownExpects + 1},
            {"pad Cancel", toEstate + "button Cancel down\nframes 1\nbutton Cancel up\n" + shown(1),
             kShownExpects},
            // Leaving at once: the menu is revealed before the change onto the locked car
            // would end, so that change is cut short and its car put back on its stand.
            {"back while the locked car is still dropping in",
             "tap \"Canvas/GaragePanel/RightBtn\"\n"
             "expect MainMenuUpdated.canVehicleChange == false\n"
             "tap \"Canvas/GaragePanel/BackBtn\"\n" +
                 revealed + shown(1),
             kShownExpects + 1 + kRevealedExpects},
            {"back while a slow change has not dropped the car yet",
             "set MainMenuUpdated.wait 1\ntap \"Canvas/GaragePanel/RightBtn\"\n"
             "tap \"Canvas/GaragePanel/BackBtn\"\n" +
                 revealed + "advance 2.2\n" + shown(1),
             kShownExpects + kRevealedExpects},
            {"bought on the way out",
             toEstate + "tap \"Canvas/GaragePanel/BuyBtn\"\ntap \"Canvas/GaragePanel/BackBtn\"\n" +
                 shown(2) + "expect pref.int(\"Coins\") == 3500\n",
             kShownExpects + 1},
            {"SELECT on an owned car", "tap \"Canvas/GaragePanel/SelectBtn\"\n" + shown(1),
             kShownExpects},
        },
        onSedan);
}
