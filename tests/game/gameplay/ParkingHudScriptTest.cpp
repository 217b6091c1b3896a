// The driving HUD through the real scene: the steering scheme from "Controls", the one-touch
// pedal under a finger, the camera height toggle, the music switch, the gear button.
#include <gtest/gtest.h>

#include "tests/game/gameplay/ParkingScriptSupport.h"

using namespace parking_test;

namespace {

// Each row becomes a console script that sets the preference, starts the level and reads which
// controls are active. The rows pin the fallback: under kBasic and kAdvanced an empty, unknown
// ("steer") or absent setting gives the arrows, while kOneTouch keeps the wheel whatever the
// setting says.
TEST(ParkingHud, TheSteeringSchemeFollowsTheControlsSetting) {
    struct Row {
        const Mode* mode;
        const char* controls;  // nullptr: the key is absent
        // Expected active state of the wheel and of both arrows. Tilt under kBasic expects
        // neither, so the two flags aren't opposites and each needs its own column.
        bool wheel, arrows;
    } rows[] = {{&kBasic, "Steering", true, false}, {&kBasic, "Tilt", false, false},
                {&kBasic, "Buttons", false, true},  {&kAdvanced, "", false, true},
                {&kBasic, "steer", false, true},    {&kBasic, nullptr, false, true},
                {&kOneTouch, "Tilt", true, false},  {&kOneTouch, "Buttons", true, false}};
    for (const Row& r : rows) {
        // A null controls writes no preference line at all, which is a different case from the ""
        // row, where the key exists but holds an empty string.
        std::string prefs =
            r.controls ? "pref set \"Controls\" \"" + std::string(r.controls) + "\"\n" : "";
        // Four seconds pass before the checks because the kAdvanced row shares this script, and
        // its HUD appears only after the intro flight.
        std::string s =
            Start(*r.mode, 0, prefs) + "advance 4\n" +
            "expect \"Canvas/Gameplay/SteeringWheel\".active == " + (r.wheel ? "true" : "false") +
            "\nexpect \"Canvas/Gameplay/LeftArrow\".active == " + (r.arrows ? "true" : "false") +
            "\nexpect \"Canvas/Gameplay/RightArrow\".active == " + (r.arrows ? "true" : "false") +
            "\nexpect \"Canvas/Gameplay/OneTouchPedal\".active == " +
            (r.mode == &kOneTouch ? "true" : "false") + "\n";
        // The null row needs the "(none)" text here: building a std::string from a null pointer is
        // undefined behaviour.
        SCOPED_TRACE(std::string(r.mode->name) + " " + (r.controls ? r.controls : "(none)"));
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

// The press lands at 1920 - 200 = 1720 and 1080 - 220 = 860. Speed must pass 8 while held, then
// drop under 0.5 within a quarter second of the release, which tells hard braking from coasting.
// The last check falls 1.5 + 2 + 0.25 = 3.75 seconds in, a time at which the tutorial test below
// could still have its panel up.
TEST(ParkingHud, TheOneTouchPedalDrivesWhileHeldAndBrakesHardWhenLetGo) {
    // The pedal sits bottom right: 200 in from the right edge, 220 up from the bottom.
    std::string s = Start(kOneTouch, 0, "pref set \"OTTut\" 1\n") + "advance 1.5\n" +
                    "expect \"Canvas/Gameplay/Pedals/Gas\".Image.enabled == false\n" +
                    "expect \"Canvas/Gameplay/Pedals/Brake\".Image.enabled == false\n" +
                    "expect \"Canvas/Gameplay/PedalsLeft/Gas\".Image.enabled == false\n" +
                    "press 1720 860\nadvance 2\nexpect UiManager.brakeNow == false\n" +
                    "expect \"Cars/Hatchback\".CarController.speed > 8\n" +
                    "expect \"Canvas/Gameplay/OneTouchPedal\".localScale.x < 0.95\n" +
                    "release\nadvance 0.25\nexpect UiManager.brakeNow == true\n" +
                    "expect \"Canvas/Gameplay/OneTouchPedal\".localScale.x == 1\n" +
                    "expect \"Cars/Hatchback\".CarController.speed < 0.5\n" +
                    // The tutorial is for the first one-touch level only.
                    "expect \"Canvas/OneTouchTut\".active == false\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

// No "OTTut" preference is passed in, unlike the other one-touch scripts, so the tutorial is due.
// The preference already reads 1 before the panel appears: it is stored at the start, not when the
// panel closes. The waits add up to hidden at 2.5 seconds, shown at 3.5 and gone at 6.5, with the
// gear pointer up from the start and gone by the end.
TEST(ParkingHud, TheOneTouchTutorialAndGearHintShowOnce) {
    std::string s = Start(kOneTouch, 1) + "expect pref.int(\"OTTut\") == 1\n" +
                    "expect \"Canvas/OtmGearPointer\".active == true\nadvance 2.5\n" +
                    "expect \"Canvas/OneTouchTut\".active == false\nadvance 1\n" +
                    "expect \"Canvas/OneTouchTut\".active == true\nadvance 3\n" +
                    "expect \"Canvas/OneTouchTut\".active == false\nexpect "
                    "\"Canvas/OtmGearPointer\".active == false\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

// Both modes start at 2 and the second call returns there, but the first goes up to 2.5 in kBasic
// and down to 1.5 in kOneTouch. No time passes between a call and its check, so ChangeCam has to
// set tpsHeight at once.
TEST(ParkingHud, TheCameraButtonTogglesTheHeightOfTheMode) {
    struct Row {
        const Mode* mode;
        float first, second;
    } rows[] = {{&kBasic, 2.5f, 2.0f}, {&kOneTouch, 1.5f, 2.0f}};
    for (const Row& r : rows) {
        std::string s =
            Start(*r.mode, 0, "pref set \"OTTut\" 1\n") + "advance 1\n" +
            "expect \"PlayerCameraRig\".ChaseCamera.tpsHeight == 2\n" +
            "call UiManager.ChangeCam\n" +
            "expect \"PlayerCameraRig\".ChaseCamera.tpsHeight == " + std::to_string(r.first) +
            "\n" +
            "call UiManager.ChangeCam\nexpect \"PlayerCameraRig\".ChaseCamera.tpsHeight == " +
            std::to_string(r.second) + "\n";
        SCOPED_TRACE(r.mode->name);
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

// The level's heights count from the middle of the car's body (a metre up), so the camera looks
// down past the roof at the bay; counted from the ground, height 2 put it level with a van's roof.
TEST(ParkingHud, TheChaseCameraStandsAMetreHigherThanTheHeightTheLevelSets) {
    // Expected rig height after one toggle, which is the toggled tpsHeight plus the metre: 2.5 + 1
    // = 3.5 and 1.5 + 1 = 2.5.
    struct Row {
        const Mode* mode;
        float afterToggle;
    } rows[] = {{&kBasic, 3.5f}, {&kOneTouch, 2.5f}};
    for (const Row& r : rows) {
        // The position is read from the rig itself, so the script lets time pass before each
        // reading, where the tpsHeight test above needs none after a toggle. A band of 0.05 either
        // way replaces equality: 2 + 1 gives 2.95 to 3.05, and 3.5 gives 3.45 to 3.55.
        std::string s =
            Start(*r.mode, 0, "pref set \"OTTut\" 1\n") + "advance 2\n" +
            "expect \"PlayerCameraRig\".ChaseCamera.tpsHeight == 2\n" +
            "expect \"PlayerCameraRig\".position.y > 2.95\n" +
            "expect \"PlayerCameraRig\".position.y < 3.05\n" +
            "call UiManager.ChangeCam\nadvance 0.5\n" + "expect \"PlayerCameraRig\".position.y > " +
            std::to_string(r.afterToggle - 0.05f) + "\nexpect \"PlayerCameraRig\".position.y < " +
            std::to_string(r.afterToggle + 0.05f) + "\n";
        SCOPED_TRACE(r.mode->name);
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

// The inner quotes are part of the string, since the console script needs them around the object
// path. It can be pasted straight after "expect ".
const std::string kMusicIcon = "\"Canvas/Gameplay/MusicButton/Icon\".Image.sprite";

// "Sound" counts the opposite way to its name: 0 plays and 1 mutes. Each tap must move the
// preference, the source's mute flag and the icon together, so all three are checked both ways.
// The gear is shifted to 1 by the button and back to 0 by the R key, which shows that the button's
// arrow follows the gear and not just its own taps.
TEST(ParkingHud, MusicSwitchesTheSoundSettingAndTheGearButtonShifts) {
    std::string s =
        Start(kBasic, 0) + "advance 1\nexpect \"UiManager/Music\".AudioSource.mute == false\n" +
        "expect " + kMusicIcon + " == \"SoundOn\"\n" +
        "tap \"Canvas/Gameplay/MusicButton\"\nframes 1\n" + "expect pref.int(\"Sound\") == 1\n" +
        "expect \"UiManager/Music\".AudioSource.mute == true\n" + "expect " + kMusicIcon +
        " == \"SoundOff\"\n" + "tap \"Canvas/Gameplay/MusicButton\"\nframes 1\n" +
        "expect pref.int(\"Sound\") == 0\nexpect \"UiManager/Music\".AudioSource.mute == false\n" +
        "expect " + kMusicIcon + " == \"SoundOn\"\n" +
        "tap \"Canvas/Gameplay/GearGroup/GearButton\"\nframes 2\n" +
        "expect \"Canvas/Gameplay/GearGroup/Gear\".Scrollbar.value == 1\n" +
        "expect \"Canvas/Gameplay/GearGroup/GearButton/Icon\".Image.sprite == \"ArrowUp\"\n" +
        "key r down\nframes 2\nkey r up\nframes 1\n" +
        "expect \"Canvas/Gameplay/GearGroup/Gear\".Scrollbar.value == 0\n" +
        "expect \"Canvas/Gameplay/GearGroup/GearButton/Icon\".Image.sprite == \"ArrowDown\"\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

// Nothing is tapped here, so the muted source and its icon must come from the stored preference as
// the level starts, not from the switch's own handler.
TEST(ParkingHud, MusicMutedInTheSettingsStartsWithTheMutedPicture) {
    std::string s = Start(kBasic, 0, "pref set \"Sound\" 1\n") + "advance 1\n" +
                    "expect \"UiManager/Music\".AudioSource.mute == true\n" + "expect " +
                    kMusicIcon + " == \"SoundOff\"\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

}  // namespace

namespace {

TEST(ParkingHud, EveryInputDrivesTheCar) {
    // Canvas points of the HUD (1920 x 1080, from the top left): the gas pedal bottom right, the
    // right arrow bottom left, the steering wheel's rim, the pause button top right.
    struct Row {
        // The same tilt of 0.4 appears under "Tilt" and under "Buttons": it must steer in the
        // first and leave steerInput under 0.05 in the second.
        const char* controls;
        // Input lines run just before the check. The gas row releases first, but no time passes
        // after that, so the speed is still there to read; the arrow and key rows are checked
        // while still held. Positive steerInput means right, as the right arrow's row shows.
        const char* act;
        const char* expect;
    } rows[] = {
        {"Buttons", "press 1780 890\nadvance 1.5\nrelease\n",
         "\"Cars/Hatchback\".CarController.speed > 5"},
        {"Buttons", "key up down\nadvance 1.5\n", "\"Cars/Hatchback\".CarController.speed > 5"},
        {"Buttons", "press 360 930\nadvance 0.5\n",
         "\"Cars/Hatchback\".CarController.steerInput > 0.5"},
        {"Steering", "drag 330 580 560 750 0.3\n",
         "\"Cars/Hatchback\".CarController.steerInput > 0.2"},
        {"Tilt", "tilt 0.4\nadvance 0.5\n", "\"Cars/Hatchback\".CarController.steerInput > 0.5"},
        {"Buttons", "tilt 0.4\nadvance 0.5\n",
         "\"Cars/Hatchback\".CarController.steerInput < 0.05"},
        {"Buttons", "tap 1830 80\nframes 2\n", "\"Canvas/PausePanel\".active == true"},
    };
    for (const Row& r : rows) {
        // The settled 1.5 seconds come before the act because the presses use fixed canvas points,
        // which hit a control only once the HUD is in place.
        std::string s =
            Start(kBasic, 0, "pref set \"Controls\" \"" + std::string(r.controls) + "\"\n") +
            "advance 1.5\n" + r.act + "expect " + r.expect + "\n";
        SCOPED_TRACE(std::string(r.controls) + ": " + r.act);
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

}  // namespace

namespace {

// The left gas pedal is the mirror of the right one used above: 1920 - 1780 = 140, at the same
// height of 890. Pedals swap as soon as the call returns, and driving with the left one proves
// that it is wired up and not merely shown. A second call must restore posNum, pedals and the
// wheel's anchor.
TEST(ParkingHud, TheHandSwitchMovesTheWheelAndThePedalsAcross) {
    std::string s =
        Start(kBasic, 0, "pref set \"Controls\" \"Steering\"\n") + "advance 1.5\n" +
        "call SteeringAdjustment.ChangeSteeringDir\nexpect SteeringAdjustment.posNum == 1\n" +
        "expect \"Canvas/Gameplay/PedalsLeft\".active == true\n" +
        "expect \"Canvas/Gameplay/Pedals\".active == false\nadvance 1\n" +
        "expect \"Canvas/Gameplay/SteeringWheel\".RectTransform.anchorMin == (1, 0)\n" +
        // The left gas pedal drives.
        "press 140 890\nadvance 1.5\nrelease\nexpect \"Cars/Hatchback\".CarController.speed > 5\n" +
        "call SteeringAdjustment.ChangeSteeringDir\nexpect SteeringAdjustment.posNum == 0\n" +
        "expect \"Canvas/Gameplay/Pedals\".active == true\n" +
        "expect \"Canvas/Gameplay/PedalsLeft\".active == false\n" +
        "expect \"Canvas/Gameplay/SteeringWheel\".RectTransform.anchorMin == (0, 0)\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

TEST(ParkingHud, TheDrivingSchoolButtonsBuckleUpAndSwapTheEnginePicture) {
    // Start isn't used here; the script sets the "DS" mode and loads the scene itself. The belt is
    // one-way, its button going dead after the tap, whereas the engine picture alternates with
    // each call: "Pause", then "Play".
    std::string s =
        std::string("set MainMenuUpdated::modeName \"DS\"\nscene \"Driving School+Pakring\"\n") +
        "advance 1.5\nexpect \"Canvas/Gameplay/GameplayDS\".active == true\n" +
        "expect \"Canvas/Gameplay/GameplayParking\".active == false\n" +
        "tap \"Canvas/Gameplay/GameplayDS/SeatBeltButton\"\nframes 2\n" +
        "expect UiManager.isSeatBeltBind == true\n" +
        "expect \"Canvas/Gameplay/GameplayDS/SeatBeltButton\".Button.interactable == false\n" +
        "call UiManager.ChangeEngineSprite\n" +
        "expect \"Canvas/Gameplay/GameplayDS/EngineButton\".Image.sprite == \"Pause\"\n" +
        "call UiManager.ChangeEngineSprite\n" +
        "expect \"Canvas/Gameplay/GameplayDS/EngineButton\".Image.sprite == \"Play\"\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

}  // namespace

namespace {

// Both buttons are toggles, so a single stray press by Space would show: Sound would fall from 1
// back to 0, and the height from 2.5 to 2. The value is therefore compared with the same afterTap
// before and after the key.
TEST(ParkingHud, TheHandbrakeKeyDoesNotPressTheHudButtonTappedLast) {
    struct Row {
        const char* button;
        std::string expr, afterTap;
    } rows[] = {
        {"MusicButton", "pref.int(\"Sound\")", "1"},
        {"CameraButton", "ChaseCamera.tpsHeight", "2.5"},
    };
    for (const Row& r : rows) {
        std::string s = Start(kBasic, 0) + "advance 1.5\ntap \"Canvas/Gameplay/" + r.button +
                        "\"\nadvance 0.3\nexpect " + r.expr + " == " + r.afterTap + "\n" +
                        "key space down\nframes 2\nkey space up\nadvance 0.3\nexpect " + r.expr +
                        " == " + r.afterTap + "\n";
        SCOPED_TRACE(r.button);
        ExpectPasses(RunConsoleScript(s, ""));
    }
}

}  // namespace

namespace {

// The tell-tales follow whichever garage car the level turned on (the chase camera's target):
// parking starts with the engine running (Advanced after its intro flight); the indicator, lights
// and engine keys light them.
TEST(ParkingHud, TheTellTalesFollowTheCarTheLevelTurnedOn) {
    // Ends in a dot so that a field name can follow directly, as in d + "engineOn == true".
    const std::string d = "\"Canvas/Gameplay/Dashboard\".DashboardLamps.";
    struct Row {
        const Mode* mode;
        // Index written to currentVehicle. It must agree with the car name beside it, because the
        // script changes that car's blinkRate by name.
        int vehicle;
        const char* car;  // garage order
    } rows[] = {{&kBasic, 0, "Hatchback"}, {&kAdvanced, 3, "SUV"}, {&kOneTouch, 7, "Minibus"}};
    for (const Row& r : rows) {
        // Start has already loaded a level, so the scene is loaded again after currentVehicle is
        // set, letting the level turn on the chosen car.
        std::string s =
            Start(*r.mode, 0, "pref set \"OTTut\" 1\n") + "set MainMenuUpdated::currentVehicle " +
            std::to_string(r.vehicle) + "\nscene \"Driving School+Pakring\"\nadvance 5\n" +
            // A steady lamp: what is checked is which car the tell-tales read.
            "set \"Cars/" + r.car + "\".CarLights.blinkRate 0\n" + "expect " + d +
            "engineOn == true\nexpect " + d + "leftOn == false\n" +
            "key q down\nframes 1\nkey q up\nadvance 0.25\n" + "expect " + d +
            "leftOn == true\nexpect " + d + "rightOn == false\n" +
            "key l down\nframes 1\nkey l up\nkey i down\nframes 1\nkey i up\nframes 1\n" +
            "expect " + d + "headOn == true\nexpect " + d + "engineOn == false\n" +
            "expect \"Canvas/Gameplay/Dashboard/Engine\".Image.color.r > 0.8\n";
        SCOPED_TRACE(std::string(r.mode->name) + " car " + std::to_string(r.vehicle));
        // The run is kept so that its output can be searched: the script holds seven expects, and
        // "7 passed" confirms that all of them ran. Adding or removing one means changing that
        // number.
        ScriptRun run = RunConsoleScript(s, "");
        ExpectPasses(run);
        EXPECT_NE(run.out.find("7 passed"), std::string::npos) << run.out;
    }
}

}  // namespace

namespace {

// The mouse over one of the HUD's top buttons shows the menus' faint outline on it, and only on
// it; a finger shows none.
TEST(ParkingHud, TheMouseOverATopButtonShowsItsOutline) {
    // Anchored top right, 140 canvas units apart, 80 down.
    const char* buttons[] = {"PauseButton", "CameraButton", "HornButton", "MusicButton",
                             "ResetButton"};
    // Builds the console expression for the alpha of a button's Focus child, where 0 means no
    // outline and 0.3333 the faint one.
    auto outline = [](const char* b) {
        return std::string("\"Canvas/Gameplay/") + b + "/Focus\".Image.tint.a";
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(buttons[i]);
        // Gives x = 1830, 1690, 1550, 1410 and 1270, so the names in buttons must stay in order
        // from right to left.
        const std::string at = "move " + std::to_string(1830 - 140 * i) + " 80\nframes 2\n";
        // The next button along stands for the rest; the remainder wraps the last one,
        // ResetButton, round to PauseButton.
        const char* other = buttons[(i + 1) % 5];
        // The same move is played twice, first as a mouse and then as a finger, so the outline
        // must also go out when the pointer kind changes over the same spot.
        std::string s = Start(kBasic, 0) + "advance 2\n" + at + "expect " + outline(buttons[i]) +
                        " == 0.3333\nexpect " + outline(other) + " == 0\n" +
                        "device pointer touch\n" + at + "expect " + outline(buttons[i]) + " == 0\n";
        // Three expects per script, hence "3 passed" below.
        ScriptRun run = RunConsoleScript(s, "");
        ExpectPasses(run);
        EXPECT_NE(run.out.find("3 passed"), std::string::npos) << run.out;
    }
}

}  // namespace
