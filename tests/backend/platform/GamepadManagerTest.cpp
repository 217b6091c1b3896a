#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/platform/GamepadManager.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

SDL_Event Button(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// A press as the game sees it: the key goes down on the next frame.
bool PressGivesKey(GamepadManager& pad, int button, const std::string& key) {
    pad.HandleEvent(Button(button, true));
    Input::BeginFrame();
    bool seen = Input::GetKeyDown(key);
    pad.HandleEvent(Button(button, false));
    Input::BeginFrame();
    return seen && Input::GetKeyUp(key);
}

}  // namespace

TEST(GamepadManager, ButtonsPressTheDrivingKeys) {
    Input::Reset();
    GamepadManager pad;  // not opened: events are handled all the same
    struct Case {
        int button;
        const char* key;
    };
    for (const Case c :
         {Case{SDL_CONTROLLER_BUTTON_X, "space"}, Case{SDL_CONTROLLER_BUTTON_Y, "r"},
          Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "q"},
          Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "e"},
          Case{SDL_CONTROLLER_BUTTON_LEFTSTICK, "h"}, Case{SDL_CONTROLLER_BUTTON_RIGHTSTICK, "c"},
          Case{SDL_CONTROLLER_BUTTON_START, "escape"}, Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"}}) {
        EXPECT_STREQ(GamepadManager::KeyFor(c.button), c.key) << c.button;
        EXPECT_TRUE(PressGivesKey(pad, c.button, c.key)) << c.key;
    }
    EXPECT_EQ(GamepadManager::KeyFor(SDL_CONTROLLER_BUTTON_A), nullptr);  // Submit, not a key
    Input::Reset();
}

TEST(GamepadManager, BackTappedSwitchesTheEngineAndHeldResetsTheCar) {
    Input::Reset();
    GamepadManager pad;
    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_BACK, true));
    pad.Update(0.1f, false, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("i")) << "the engine waits for the release";
    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_BACK, false));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("i"));
    EXPECT_FALSE(Input::GetKeyDown("backspace"));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("i"));

    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_BACK, true));
    for (int i = 0; i < 10; ++i) pad.Update(GamepadManager::kResetHold / 8.0f, false, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("backspace"));
    pad.HandleEvent(Button(SDL_CONTROLLER_BUTTON_BACK, false));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("i")) << "a hold is a reset only";
    EXPECT_FALSE(Input::GetKeyDown("backspace")) << "one reset per hold";
    Input::Reset();
}
