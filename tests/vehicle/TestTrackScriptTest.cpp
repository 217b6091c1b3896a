/*
 * Runs console scripts against the test track and judges them from the outside, by exit status and
 * printed output. A test builds its script as text, hands it to one of the two helpers, and
 * usually looks for the exact tally of passed expectations. Keys and fingers stay down until the
 * script lifts them, so the order of the script lines is part of each test. Key taps are a press,
 * one frame and a release, so that a frame runs while the key is down.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScriptRun.h"

// The test track through the real binary and its console, as a player's fingers and keys
// would drive it. The wheel's centre is at canvas (330, 750), origin top-left.
static ScriptRun RunOnTrack(const std::string& script) {
    return RunConsoleScript(script, "--scene TestTrack");
}

// The same, with the player's "Controls" setting saved first (the track reads it as it starts).
static ScriptRun RunOnTrackWith(const std::string& controls, const std::string& script) {
    // The scene is loaded again after the setting is saved, because the command line has already
    // named TestTrack and that first start could not have seen the new value.
    return RunOnTrack("pref set Controls \"" + controls + "\"\nscene TestTrack\n" + script);
}

// The press lands 170 above the wheel's centre and the last move 170 to its right, a turn of 90
// degrees, hence the bound of 80. The points between lie at about 21, 45 and 69 degrees on nearly
// the same radius, so the finger follows the rim in small steps. Releasing must bring the angle
// back to 0 before the hub drag starts, or that drag would begin from a turned wheel.
TEST(TestTrackScript, DraggingTheOnScreenWheelSteersTheCar) {
    ScriptRun r = RunOnTrackWith("Steering", R"(advance 0.5
expect "Canvas/SteeringWheel".active == true
key "w" down
advance 2
expect "Car".eulerAngles.y < 1
# from the top of the rim a quarter turn clockwise to its right side, finger kept down
press 330 580
frames 1
move 390 596
frames 1
move 450 630
frames 1
move 484 690
frames 1
move 500 750
advance 0.5
expect "Canvas/SteeringWheel".SteeringWheelControl.wheelAngle > 80
expect "Car".CarController.steerAngle > 3
expect "Car".eulerAngles.y > 3
expect "Car".eulerAngles.y < 90
release
advance 1
expect "Canvas/SteeringWheel".SteeringWheelControl.wheelAngle == 0
# pressed on the hub and slid sideways: the direction of the finger says nothing there
drag 330 750 480 750 0.5
expect "Canvas/SteeringWheel".SteeringWheelControl.wheelAngle > 45
)");
    EXPECT_EQ(r.status, 0) << r.out;
    // The tally equals the number of expect lines in the script, so a script that ends early is
    // caught as well; adding or removing an expect means changing this number.
    EXPECT_NE(r.out.find("8 passed, 0 failed"), std::string::npos) << r.out;
}

// The keys light the pedals and turn the drawn wheel, while wheelAngle must stay 0. Left gives a
// negative shownAngle but a positive z rotation, so the two checks have opposite signs. W is
// released before S goes down, so each pedal is seen lit alone.
TEST(TestTrackScript, OnScreenWheelAndPedalsShowTheKeys) {
    ScriptRun r = RunOnTrackWith("Steering", R"(advance 0.5
expect "Canvas/Gas".PedalButton.lit == false
key "w" down
frames 2
expect "Canvas/Gas".PedalButton.lit == true
expect "Canvas/Brake".PedalButton.lit == false
key "w" up
key "s" down
frames 2
expect "Canvas/Gas".PedalButton.lit == false
expect "Canvas/Brake".PedalButton.lit == true
key "s" up
key "left" down
advance 0.5
expect "Canvas/SteeringWheel".SteeringWheelControl.shownAngle < -200
expect "Canvas/SteeringWheel".eulerAngles.z > 200
# display only: the finger's angle, which steers, stays where it was
expect "Canvas/SteeringWheel".SteeringWheelControl.wheelAngle == 0
key "left" up
advance 1
expect "Canvas/SteeringWheel".SteeringWheelControl.shownAngle == 0
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("9 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(TestTrackScript, TheSavedControlsSettingPicksTheOnScreenSteering) {
    struct Case {
        const char* controls;
        bool wheel, arrows;
    } cases[] = {{"Steering", true, false},
                 {"Tilt", false, false},
                 {"Buttons", false, true},
                 {"", false, true},           // nothing saved: the arrow buttons
                 {"steering", false, true}};  // texts match exactly
    // Each row gets a run of its own, so the track starts afresh with that row's setting. "Tilt"
    // expects neither control, while "steering" in lower case ends up with the arrows, like an
    // empty setting.
    for (const Case& c : cases) {
        ScriptRun r = RunOnTrackWith(
            c.controls,
            std::string("frames 2\n") +
                "expect \"Canvas/SteeringWheel\".active == " + (c.wheel ? "true" : "false") +
                "\nexpect \"Canvas/LeftArrow\".active == " + (c.arrows ? "true" : "false") + "\n");
        // No tally is looked for here, so the test relies on the exit status to report a failed
        // expect.
        EXPECT_EQ(r.status, 0) << c.controls << "\n" << r.out;
    }
}

// putBack staying at 0 shows that the car was held without WorldBounds having to return it. The
// last expect matters because the pause sets the time scale to 0, and the menu must not inherit
// that.
TEST(TestTrackScript, FencesHoldTheCarAndThePauseScreenLeadsToTheMenu) {
    // Full throttle straight down the long straight into the fence at its end.
    ScriptRun r = RunOnTrack(R"(advance 0.5
key w down
advance 30
key w up
advance 2
expect "Car".position.z < 500
expect "Car".position.y > -1
expect "Car".WorldBounds.putBack == 0
key escape down
frames 1
key escape up
frames 1
expect time.scale == 0
tap "Canvas/PauseScreen/Panel/Window/MenuBtn"
frames 3
expect scene.name == "Menu"
expect time.scale == 1
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("6 passed, 0 failed"), std::string::npos) << r.out;
}

// A timeout is the wanted result: the bot uses up its ten seconds. By then it must be more than 80
// along the straight, within 6 of the centre line, and slowed below 10.
TEST(TestTrackScript, TheDemoBotDrivesDownTheStraightAndStops) {
    ScriptRun r = RunOnTrack(R"(advance 0.2
bot play 10
expect bot.result == "timeout"
expect "Car".position.z > 80
expect "Car".position.x > -6
expect "Car".position.x < 6
expect "Car".CarController.speed < 10
expect "Car".WorldBounds.putBack == 0
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("6 passed, 0 failed"), std::string::npos) << r.out;
}

// The left key goes down at 0.5 s, so the first look comes at about 0.77 s, in the lit part, and
// the second at about 1.1 s, in the dark part. The indicator is still on at that point; only the
// blink has gone dark.
TEST(TestTrackScript, TheHudTellTalesFollowIndicatorsHeadlightsAndEngine) {
    // The indicator blinks with the car's lamps, 1.5 times a second on the game clock: lit from
    // 0.67 s to 1.0 s, dark from 1.0 s to 1.33 s.
    ScriptRun r = RunOnTrack(R"(advance 0.5
expect "Canvas/Dashboard".DashboardLamps.leftOn == false
expect "Canvas/Dashboard".DashboardLamps.engineOn == true
key q down
frames 1
key q up
advance 0.25
expect "Canvas/Dashboard".DashboardLamps.leftOn == true
expect "Canvas/Dashboard".DashboardLamps.rightOn == false
advance 0.33
expect "Canvas/Dashboard".DashboardLamps.leftOn == false
key l down
frames 1
key l up
key i down
frames 1
key i up
frames 1
expect "Canvas/Dashboard".DashboardLamps.headOn == true
expect "Canvas/Dashboard".DashboardLamps.engineOn == false
expect "Canvas/Dashboard/Engine".Image.color.r > 0.8
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("8 passed, 0 failed"), std::string::npos) << r.out;
}

// Changes the scheme while the track runs instead of through the saved setting. UseScheme is given
// lower-case names, unlike the setting's "Steering". The pedals are checked under tilt, where
// every steering control is hidden, to show that they do not go with them.
TEST(TestTrackScript, OnlyTheChosenSteeringSchemeShows) {
    ScriptRun r = RunOnTrackWith("Steering", R"(frames 2
expect "Canvas/SteeringWheel".active == true
expect "Canvas/LeftArrow".active == false
expect "Canvas/RightArrow".active == false
call "Canvas" OnScreenControls.UseScheme "buttons"
frames 1
expect "Canvas/SteeringWheel".active == false
expect "Canvas/LeftArrow".active == true
expect "Canvas/RightArrow".active == true
call "Canvas" OnScreenControls.UseScheme "tilt"
frames 1
expect "Canvas/SteeringWheel".active == false
expect "Canvas/LeftArrow".active == false
expect "Canvas/RightArrow".active == false
expect "Canvas/Gas".active == true
expect "Canvas/Brake".active == true
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("11 passed, 0 failed"), std::string::npos) << r.out;
}

// Several cars stand in the scene, yet exactly one engine sound may play, and the two others named
// here must stay still while W is held. The squeal is first checked as silent at speed on a
// straight run, so that hearing it later can be put down to the handbrake turn. Six seconds of
// braking then let it die away before the horn and the engine stop are tried.
TEST(TestTrackScript, EngineSoundFollowsTheCarAndOnlyThePlayersCarDrives) {
    ScriptRun r = RunOnTrack(R"(advance 0.5
expect audio.playing("engine") == 1
expect "Car".AudioSource.clip == "engine"
expect "Car".AudioSource.pitch < 0.9
key "w" down
advance 4
expect "Car".CarController.speed > 50
expect "Car".AudioSource.pitch > 1.2
expect "Car".AudioSource.volume > 0.6
expect audio.playing("tyre_squeal") == 0
expect "Showroom/Sedan".CarController.speed < 1
expect "CarPark/ParkedVan".CarController.speed < 1
# a handbrake turn at speed
key "d" down
key "space" down
advance 0.7
expect audio.playing("tyre_squeal") == 1
key "space" up
key "d" up
key "w" up
key "s" down
advance 6
expect audio.playing("tyre_squeal") == 0
key "h" down
frames 2
key "h" up
expect audio.count("horn") == 1
call "Car" CarController.KillEngine
frames 2
expect audio.playing("engine") == 0
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("13 passed, 0 failed"), std::string::npos) << r.out;
}

// The get line prints the map's text into the output, where the loop at the end searches for it.
// Both taps happen around a stopped clock: the resume button has to work at time scale 0, and the
// pause button has to stop time again after a resume.
TEST(TestTrackScript, PauseStopsTheGameAndShowsTheControlMap) {
    ScriptRun r = RunOnTrack(R"(frames 5
expect "Canvas/PauseScreen/Panel".active == false
key escape down
frames 1
key escape up
frames 1
expect "Canvas/PauseScreen/Panel".active == true
expect time.scale == 0
get "Canvas/PauseScreen/Panel/Window/Map".text
tap "Canvas/PauseScreen/Panel/Window/ResumeBtn"
expect time.scale == 1
expect "Canvas/PauseScreen/Panel".active == false
tap "Canvas/PauseButton"
expect time.scale == 0
)");
    // Covers the expects in the script; the loop below only looks at the printed map.
    EXPECT_EQ(r.status, 0) << r.out;
    // The same map the README documents: keys and pad buttons from the one key table.
    for (const char* line : {"Throttle:  Up / W", "Gear forward / reverse:  R   (pad: Y)",
                             "Pause:  Escape   (pad: Start)"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}
