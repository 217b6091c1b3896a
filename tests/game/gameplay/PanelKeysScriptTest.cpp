// The driving scenes' pause and result panels (parking, test track, zigzag) worked by the keyboard
// and the gamepad alone: the panel opens with a button chosen, the arrows or d-pad move, Return or
// A presses, and Esc or Start still only pauses and resumes.
#include <gtest/gtest.h>

#include "tests/game/gameplay/ParkingScriptSupport.h"

using namespace parking_test;

namespace {

// The press and the release are on different frames, so the game runs one frame with the key held.
// The two frames after the release give the panel time to react before the next line reads the
// state.
std::string Tap(const std::string& key) {
    return "key " + key + " down\nframes 1\nkey " + key + " up\nframes 2\n";
}
// Takes a path below the canvas: "Pause/ResumeBtn" becomes an expectation on
// "Canvas/Pause/ResumeBtn". An empty selection can't be asked for here, so the rows write it out
// as none, without quotes.
std::string Selected(const std::string& path) {
    return "expect nav.selected == \"Canvas/" + path + "\"\n";
}
// Pausing shows the ad-loading cover for a second (nothing is pressed through it).
const std::string kPauseByEsc = "advance 1\n" + Tap("escape") + "advance 1.2\n";
// Fits the parking scene alone: the test track pauses on "Canvas/PauseScreen/Panel", and zigzag is
// checked through its controller's flag.
const std::string kPaused = "expect \"Canvas/PausePanel\".active == true\n";
// Pausing makes the car's body kinematic, so a hidden panel is not proof enough of driving: the
// body has to be released too. Two rows check this right after Space, to show that the key did not
// bring the pause back.
const std::string kPlaying =
    "expect \"Canvas/PausePanel\".active == false\n"
    "expect \"Cars/Hatchback\".Rigidbody.isKinematic == false\n";

// The scene runs for thirty frames before the first key is sent.
const std::string kZigzag = "scene \"Zigzag Parking\"\nframes 30\n";
const std::string kZigzagPaused = "expect ZIRGameController.isPaused == true\n";

// The gamepad's A is sent as the Submit button, because the console knows no pad button of that
// name, and moves along a panel are sent as arrow keys. In the row that fails while braking, Space
// is still held when the panel comes. The release and both taps fall within eight frames of the
// failure and must find nothing selected; only after 0.7 s more is Retry chosen. That delay keeps
// a braking player from replaying the level by accident.
TEST(PanelKeys, PauseAndResultPanelsWorkWithoutAPointer) {
    struct Row {
        const char* what;
        // A whole script, from loading the scene to the last expectation; the helpers above only
        // add lines to it, so each piece must end in a newline.
        std::string script;
    } rows[] = {
        {"keyboard: arrows move, Return resumes, then Space is the handbrake again",
         Start(kBasic, 0) + kPauseByEsc + kPaused + Selected("PausePanel/Window/ResumeBtn") +
             Tap("down") + Selected("PausePanel/Window/RestartBtn") + Tap("up") +
             Selected("PausePanel/Window/ResumeBtn") + Tap("return") + kPlaying +
             "expect nav.selected == none\n" + Tap("space") + "advance 0.5\n" + kPlaying +
             "expect \"Canvas/LoadingPanel\".active == false\n"},
        {"driving: Tab chooses no HUD button, so Space stays the handbrake",
         Start(kBasic, 0) + "advance 6\n" + Tap("tab") + Tap("tab") +
             "expect nav.selected == none\n" + Tap("space") + kPlaying +
             "expect \"Canvas/LoadingPanel\".active == false\n"},
        {"Esc pauses and Esc resumes, once each",
         Start(kBasic, 0) + kPauseByEsc + kPaused + Tap("escape") + "advance 1\n" + kPlaying},
        {"gamepad: Start pauses, the d-pad goes down to Home, A goes home",
         Start(kBasic, 0) + "advance 1\npad start down\nframes 1\npad start up\nadvance 1.2\n" +
             kPaused + Tap("down") + Tap("down") + Selected("PausePanel/Window/HomeBtn") +
             "button Submit down\nframes 1\nbutton Submit up\nframes 2\n" +
             "expect \"Canvas/LoadingPanel\".active == true\nadvance 2.5\n"
             "expect scene.name == \"Menu\"\n"},
        {"failed: Retry is chosen and Return replays the level",
         Start(kBasic, 1) +
             "advance 1.5\nkey up down\nadvance 0.3\nkey left down\nadvance 0.3\nkey left up\n"
             "key right down\nadvance 0.3\nkey right up\nadvance 4\nkey up up\n"
             "expect \"Canvas/FailedPanel\".active == true\nadvance 0.5\n" +
             Selected("FailedPanel/Window/RestartBtn") + Tap("return") +
             "expect \"Canvas/LoadingPanel\".active == true\n"
             "expect MainMenuUpdated::LevelNum == 1\n"},
        {"test track: Start pauses on Resume, Right reaches Menu, A leaves",
         "scene TestTrack\nadvance 1\npad start down\nframes 1\npad start up\nframes 2\n" +
             Selected("PauseScreen/Panel/Window/ResumeBtn") + Tap("right") +
             Selected("PauseScreen/Panel/Window/MenuBtn") +
             "button Submit down\nframes 1\nbutton Submit up\nadvance 1\n"
             "expect scene.name == \"Menu\"\n"},
        {"test track: Return on Resume drives on",
         "scene TestTrack\nadvance 1\n" + Tap("escape") + Tap("return") +
             "expect \"Canvas/PauseScreen/Panel\".active == false\nexpect time.scale == 1\n"},
        {"zigzag: Esc pauses on Resume, one Down reaches Restart",
         kZigzag + Tap("escape") + kZigzagPaused + Selected("Pause/ResumeBtn") + Tap("down") +
             Selected("Pause/RestartBtn")},
        {"zigzag: the pause button opens on Resume too",
         kZigzag + "tap \"Canvas/Game/PauseBtn\"\nframes 2\n" + kZigzagPaused +
             Selected("Pause/ResumeBtn")},
        {"zigzag: Space on Resume drives on without turning, the next Space turns",
         kZigzag + Tap("escape") + Tap("space") +
             "expect ZIRGameController.isPaused == false\nexpect time.scale == 1\n"
             "expect ZIRGameController.turnDirection == 0\n" +
             Tap("space") + "expect ZIRGameController.turnDirection == 90\n"},
        {"failed while braking: Space neither replays nor is taken until the panel settles",
         Start(kBasic, 1) + "advance 1.5\nkey space down\ncall UiManager.FailedFunc\nframes 1\n" +
             "expect nav.selected == none\nkey space up\nframes 1\n" + Tap("down") + Tap("space") +
             "expect nav.selected == none\nexpect \"Canvas/LoadingPanel\".active == false\n" +
             "advance 0.7\n" + Selected("FailedPanel/Window/RestartBtn")},
        {"cleared: Next is chosen, Left reaches Retry",
         Start(kBasic, 0) + "bot play 60\nexpect bot.result == \"won\"\nadvance 9\n" +
             "expect \"Canvas/ClearedPanel\".active == true\n" +
             Selected("ClearedPanel/Window/NextBtn") + Tap("left") +
             Selected("ClearedPanel/Window/RestartBtn")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row gets a console run of its own and loads its scene itself, so a row may end
        // paused or on a loading screen without disturbing the next one.
        ExpectPasses(RunConsoleScript(r.script, ""));
    }
}

}  // namespace
