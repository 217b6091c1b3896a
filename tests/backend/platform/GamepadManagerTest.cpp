#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/platform/GamepadManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"

using namespace engine;

namespace {

SDL_Event Button(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// A press as the game sees it: the button goes down on the next frame, and with it the action
// the default bindings give it.
bool PressGives(GamepadManager& pad, int button, const std::string& name, bool padButton,
                const std::string& action) {
    pad.HandleEvent(Button(button, true));
    Input::BeginFrame();
    bool seen = padButton ? Input::GetPadButtonDown(name) : Input::GetKeyDown(name);
    if (!action.empty()) seen = seen && Input::GetActionDown(action);
    pad.HandleEvent(Button(button, false));
    Input::BeginFrame();
    return seen && (padButton ? !Input::GetPadButton(name) : Input::GetKeyUp(name));
}

}  // namespace

TEST(GamepadManager, ButtonsPressTheirPadButtonsAndTheDefaultActions) {
    Input::Reset();
    KeyBindings::ResetToDefaults();
    GamepadManager pad;  // not opened: events are handled all the same
    struct Case {
        int button;
        const char* name;
        bool padButton;  // false: the button presses a key (the d-pad)
        const char* action;
    };
    for (const Case c : {Case{SDL_CONTROLLER_BUTTON_X, "x", true, "handbrake"},
                         Case{SDL_CONTROLLER_BUTTON_Y, "y", true, "gear"},
                         Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "lb", true, "indicator left"},
                         Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "rb", true, "indicator right"},
                         Case{SDL_CONTROLLER_BUTTON_LEFTSTICK, "ls", true, "horn"},
                         Case{SDL_CONTROLLER_BUTTON_RIGHTSTICK, "rs", true, "camera"},
                         Case{SDL_CONTROLLER_BUTTON_START, "start", true, "pause"},
                         Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "up", false, "throttle"},
                         Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left", false, "steer left"}}) {
        if (c.padButton)
            EXPECT_STREQ(GamepadManager::PadButtonFor(c.button), c.name) << c.button;
        else
            EXPECT_STREQ(GamepadManager::KeyFor(c.button), c.name) << c.button;
        EXPECT_TRUE(PressGives(pad, c.button, c.name, c.padButton, c.action)) << c.name;
    }
    EXPECT_EQ(GamepadManager::KeyFor(SDL_CONTROLLER_BUTTON_A), nullptr);  // Submit, not a key
    EXPECT_EQ(GamepadManager::PadButtonFor(SDL_CONTROLLER_BUTTON_A), nullptr);
    // Start still goes back in menus, as Esc did when it pressed Esc.
    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_START, true));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Input::Reset();
}

TEST(GamepadManager, BackTappedSwitchesTheEngineAndHeldResetsTheCar) {
    Input::Reset();
    GamepadManager pad;
    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_BACK, true));
    pad.Update(0.1f);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetActionDown("engine")) << "the engine waits for the release";
    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_BACK, false));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetActionDown("engine"));
    EXPECT_FALSE(Input::GetActionDown("reset"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetActionUp("engine"));

    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_BACK, true));
    for (int i = 0; i < 10; ++i) pad.Update(GamepadManager::kResetHold / 8.0f);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetActionDown("reset"));
    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_BACK, false));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetActionDown("engine")) << "a hold is a reset only";
    EXPECT_FALSE(Input::GetActionDown("reset")) << "one reset per hold";
    Input::Reset();
}

// Steering by tilt on a desktop leans with the keys the player steers with: moved keys lean,
// the keys they replaced do not, both sides cancel, and a screen holding the input (a
// full-screen ad, a key being remapped) keeps the car from steering.
TEST(GamepadManager, TheTiltStandInLeansWithTheSteeringBindings) {
    struct Case {
        const char* name;
        const char* rebindLeft;  // steer left's first key, "" for the defaults
        std::vector<const char*> held;
        int side;  // -1 left, +1 right, 0 flat
        bool modal = false;
    };
    const Case cases[] = {
        {"default arrow", "", {"left"}, -1},
        {"default letter", "", {"d"}, 1},
        {"moved key", "j", {"j"}, -1},
        {"key moved away", "j", {"left"}, 0},
        {"the other slot still leans", "j", {"a"}, -1},
        {"both sides", "", {"a", "right"}, 0},
        {"a key that steers nothing", "", {"k"}, 0},
        {"held by a modal screen", "", {"left"}, 0, true},
    };
    for (const Case& c : cases) {
        Input::Reset();
        KeyBindings::ResetToDefaults();
        if (*c.rebindLeft) KeyBindings::BindKey("steer left", 0, c.rebindLeft);
        GamepadManager pad;
        int holder = 0;
        if (c.modal) Input::HoldModal(&holder);
        for (const char* k : c.held) Input::InjectKey(k, true);
        Input::BeginFrame();
        pad.Update(1.0f);  // long enough for full lean
        Input::BeginFrame();
        if (c.modal) Input::ReleaseModal(&holder), Input::BeginFrame();
        const float x = Input::acceleration().x;
        if (c.side == 0)
            EXPECT_FLOAT_EQ(x, 0.0f) << c.name;
        else
            EXPECT_NEAR(x, c.side * TiltStandIn::kMaxLean, 1e-4f) << c.name;
    }
    Input::Reset();
    KeyBindings::ResetToDefaults();
}
