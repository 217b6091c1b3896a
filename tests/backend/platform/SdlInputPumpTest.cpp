/*
 * Feeds hand-made SDL events to SdlInputPump and checks what the game then reads from Input, along
 * with the key names and press points derived from such events. Input is shared by the whole
 * process and shows new events only once BeginFrame has run, so tests send first, begin a frame,
 * then look. Requests to the window come back at once through WindowActions instead. The fixture's
 * mapping doubles window points into pixels, and game positions count y from the bottom.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/platform/KeyNames.h"
#include "engine/backend/platform/SdlInputPump.h"
#include "engine/input/Input.h"
#include "engine/input/KeyName.h"

using namespace engine;

namespace {

SDL_Event Key(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL keeps the position of motion and button events in different members of the event union, so
// the type decides which one is filled.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as points like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL fills both the whole notches and the precise ones (fractions from a touchpad).
SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The cast drops fractions: -0.25 becomes 0 whole notches, so a small touchpad step survives
    // only in the precise value.
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    return e;
}

// Input is global state, so it is reset on both sides of each test; otherwise a key left held
// would leak into the next one.
class SdlInputPumpTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Leaves out the last two arguments of Handle, which say whether the inspector has the mouse
    // and the keys. Tests about the inspector call Handle directly.
    void Send(const SDL_Event& e) { pump.Handle(e, map, actions); }
    // A high-density window: 640x360 points drawn as 1280x720 pixels.
    ScreenMapping map{{640, 360}, {1280, 720}, {0, 0, 1280, 720}};
    // One pump lives through a test, because it remembers which fingers are down between events.
    SdlInputPump pump;
    WindowActions actions;
};

TEST(KeyNames, SdlKeysGetTheEngineNames) {
    // Left and right modifiers, and the main and keypad minus, must stay different names.
    struct Case {
        SDL_Keycode sym;
        const char* name;
    };
    for (const Case c :
         {Case{SDLK_a, "a"}, Case{SDLK_z, "z"}, Case{SDLK_7, "7"}, Case{SDLK_SPACE, "space"},
          Case{SDLK_RETURN, "return"}, Case{SDLK_ESCAPE, "escape"}, Case{SDLK_TAB, "tab"},
          Case{SDLK_BACKSPACE, "backspace"}, Case{SDLK_LEFT, "left"}, Case{SDLK_UP, "up"},
          Case{SDLK_LSHIFT, "left shift"}, Case{SDLK_RSHIFT, "right shift"},
          Case{SDLK_LCTRL, "left ctrl"}, Case{SDLK_F1, "f1"}, Case{SDLK_F12, "f12"},
          Case{SDLK_PERIOD, "."}, Case{SDLK_MINUS, "-"}, Case{SDLK_KP_MINUS, "keypad minus"}})
        EXPECT_EQ(KeyNames::FromSdl(c.sym), c.name) << c.name;
}

// The console refuses key names the engine does not list, so every key a keyboard sends must
// be on that list.
TEST(KeyNames, EveryKeyboardKeyIsAKnownName) {
    std::vector<SDL_Keycode> syms{
        SDLK_SPACE,       SDLK_RETURN,       SDLK_ESCAPE,     SDLK_BACKSPACE, SDLK_TAB,
        SDLK_DELETE,      SDLK_INSERT,       SDLK_HOME,       SDLK_END,       SDLK_PAGEUP,
        SDLK_PAGEDOWN,    SDLK_CAPSLOCK,     SDLK_LSHIFT,     SDLK_RSHIFT,    SDLK_LCTRL,
        SDLK_RCTRL,       SDLK_LALT,         SDLK_RALT,       SDLK_LGUI,      SDLK_RGUI,
        SDLK_APPLICATION, SDLK_PRINTSCREEN,  SDLK_SCROLLLOCK, SDLK_PAUSE,     SDLK_NUMLOCKCLEAR,
        SDLK_KP_ENTER,    SDLK_KP_MINUS,     SDLK_KP_PLUS,    SDLK_KP_PERIOD, SDLK_KP_MULTIPLY,
        SDLK_KP_DIVIDE,   SDLK_KP_0,         SDLK_KP_9,       SDLK_MINUS,     SDLK_EQUALS,
        SDLK_LEFTBRACKET, SDLK_RIGHTBRACKET, SDLK_BACKSLASH,  SDLK_SEMICOLON, SDLK_QUOTE,
        SDLK_COMMA,       SDLK_PERIOD,       SDLK_SLASH,      SDLK_BACKQUOTE, SDLK_UP,
        SDLK_DOWN,        SDLK_LEFT,         SDLK_RIGHT};
    // SDL's codes for letters and digits are their ASCII characters, and F1 to F12 are
    // consecutive, so plain ranges cover them.
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) syms.push_back(k);
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k) syms.push_back(k);
    for (SDL_Keycode k = SDLK_F1; k <= SDLK_F12; ++k) syms.push_back(k);
    for (SDL_Keycode k : syms)
        EXPECT_TRUE(KeyName::Known(KeyNames::FromSdl(k))) << KeyNames::FromSdl(k);
}

// The mouse over the window is a place the player points at (hover); once it leaves the window
// it points at nothing until it moves in again.
TEST_F(SdlInputPumpTest, TheMouseLeavingTheWindowPointsAtNothing) {
    EXPECT_FALSE(Input::mousePresent()) << "no position before the mouse moved";
    Send(Mouse(SDL_MOUSEMOTION, 100, 50));
    Input::BeginFrame();
    EXPECT_TRUE(Input::mousePresent());
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    Send(leave);
    Input::BeginFrame();
    EXPECT_FALSE(Input::mousePresent());
    // A single move is enough to bring the pointer back; no separate enter event is needed.
    Send(Mouse(SDL_MOUSEMOTION, 120, 60));
    Input::BeginFrame();
    EXPECT_TRUE(Input::mousePresent());
}

TEST_F(SdlInputPumpTest, KeysReachTheGameByNameAndRepeatsAreNotNewPresses) {
    Send(Key(SDLK_LSHIFT, true));
    // The repeat flag marks this as the keyboard repeating a held key, not a second press.
    Send(Key(SDLK_LSHIFT, true, KMOD_NONE, true));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    // With no new event the key stays held, but "down" has lasted its one frame.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey("left shift"));
    EXPECT_FALSE(Input::GetKeyDown("left shift"));
    Send(Key(SDLK_LSHIFT, false));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("left shift"));
}

// Each case names the flag it expects through a pointer to member, so one loop can check different
// fields.
TEST_F(SdlInputPumpTest, WindowKeysAskTheLoopToAct) {
    struct Case {
        SDL_Event e;
        bool WindowActions::*flag;
    };
    for (const Case c : {Case{Key(SDLK_F11, true), &WindowActions::toggleFullscreen},
                         Case{Key(SDLK_RETURN, true, KMOD_LALT), &WindowActions::toggleFullscreen},
                         Case{Key(SDLK_F9, true), &WindowActions::screenshot},
                         Case{Key(SDLK_F3, true), &WindowActions::toggleFrameTime},
                         Case{Key(SDLK_F1, true), &WindowActions::toggleInspector}}) {
        // Fresh flags for each case: fullscreen appears twice, and a flag left from the first
        // would let the second pass unearned.
        actions = WindowActions{};
        Send(c.e);
        EXPECT_TRUE(actions.*c.flag) << KeyNames::FromSdl(c.e.key.keysym.sym);
    }
    // Enter without Alt is just a key.
    actions = WindowActions{};
    Send(Key(SDLK_RETURN, true));
    EXPECT_FALSE(actions.toggleFullscreen);
    // Closing the window only raises a flag; ending the loop is left to whoever reads it.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(actions.quit);
}

TEST_F(SdlInputPumpTest, MouseIsPointerZeroInGameScreenPixels) {
    // (100, 50) points from the top-left is (200, 720 - 100) pixels from the bottom-left.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    Input::BeginFrame();
    ASSERT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(200.0f, 620.0f));
    // The left button doubles as a touch with finger id 0, so touch code works with a mouse.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Send(Mouse(SDL_MOUSEMOTION, 300, 50));
    Input::BeginFrame();
    // x is 300 * 2 = 600; y stays at 720 - 50 * 2 = 620, as the drag was level.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(600.0f, 620.0f));
    Send(Mouse(SDL_MOUSEBUTTONUP, 300, 50));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The right button is the game's mouse button 1, not a touch.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputPumpTest, TwoFingersAreTwoTouches) {
    // SDL's finger ids can be any number; 11 and 42 become 0 and 1 in the order they touch down.
    Send(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // 0.75 * 1280 = 960 and 0.5 * 720 = 360; halfway up is the same from either end.
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(960.0f, 360.0f));
    Send(Finger(SDL_FINGERUP, 11, 0.25f, 0.5f));
    // Two frames pass before the lifted finger is expected to be gone from the list.
    Input::BeginFrame();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The remaining finger moves to index 0 but keeps id 1, so a touch must be followed by its id
    // and not by its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(pump.fingersDown(), 1);
}

TEST_F(SdlInputPumpTest, LosingFocusReleasesWhatWasHeld) {
    Send(Key(SDLK_RIGHT, true));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Input::BeginFrame();
    // Proves the key was held first; without this the checks below would pass even if no press had
    // arrived.
    ASSERT_TRUE(Input::GetKey("right"));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // No key-up or button-up is sent: the loss of focus alone must release everything, since the
    // real releases may go to another window.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey("right"));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputPumpTest, TheInspectorKeepsTheMouseItHas) {
    // The two flags say that the inspector has the mouse and does not have the keys, so the press
    // must not reach the game.
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), map, actions, true, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputPumpTest, TheWheelReachesTheGameInNotchesForOneFrame) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        glm::vec2 notches;
    };
    SDL_Event wholeOnly = Wheel(0.0f, -2.0f);
    // The whole notches stay at -2 while the precise value is 0, so the pump must fall back on the
    // whole ones.
    wholeOnly.wheel.preciseY = 0.0f;  // as a driver without precise values sends it
    for (const Case& c :
         {Case{"a notch away from the player", {Wheel(0.0f, 1.0f)}, {0.0f, 1.0f}},
          Case{"a sideways wheel", {Wheel(-1.0f, 0.0f)}, {-1.0f, 0.0f}},
          Case{"a touchpad's fractions add up",
               {Wheel(0.0f, -0.25f), Wheel(0.5f, -0.5f)},
               {0.5f, -0.75f}},
          Case{"a flipped wheel is turned back",
               {Wheel(1.0f, 3.0f, SDL_MOUSEWHEEL_FLIPPED)},
               {-1.0f, -3.0f}},
          Case{"whole notches when the precise ones are missing", {wholeOnly}, {0.0f, -2.0f}}}) {
        // The cases share one fixture, so each starts from a cleared Input instead of adding to
        // the scroll before it.
        Input::Reset();
        for (const SDL_Event& e : c.events) Send(e);
        // Scroll sent between two frames is summed: -0.25 and -0.5 give -0.75 on y, while x gets
        // 0.5 from the second event alone.
        Input::BeginFrame();
        EXPECT_EQ(Input::mouseScrollDelta(), c.notches) << c.what;
        Input::BeginFrame();
        // Unlike a held key, scrolling has no lasting state, so a frame without wheel events must
        // read zero.
        EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f)) << c.what << ": one frame only";
    }
}

TEST_F(SdlInputPumpTest, TheWheelOverTheInspectorScrollsOnlyTheInspector) {
    pump.Handle(Wheel(0.0f, 2.0f), map, actions, true, false);
    // The frame has to begin before the check, or zero would only mean that nothing had been taken
    // in yet.
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
    // Only the mouse counts: a text box of the inspector holding the keys leaves the wheel be.
    pump.Handle(Wheel(0.0f, 2.0f), map, actions, false, true);
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f, 2.0f));
}

// Press points stay in window points with y from the top, unlike game positions: (30, 40) comes
// back unchanged, and the finger at (0.5, 0.25) gives 0.5 * 640 = 320 and 0.25 * 360 = 90.
TEST_F(SdlInputPumpTest, PressPointsAreInWindowPointsAndOnlyForPresses) {
    struct Case {
        SDL_Event event;
        // Empty when the event is not a press that counts, such as a release, a move, a key or the
        // wheel.
        std::optional<glm::vec2> point;
    };
    SDL_Event fromTouch = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    // SDL can send a mouse press made from a touch as well as the finger event, so counting both
    // would report one tap twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;  // the finger event carries that press
    for (const Case& c : {Case{Mouse(SDL_MOUSEBUTTONDOWN, 30, 40), glm::vec2(30.0f, 40.0f)},
                          Case{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), glm::vec2(320.0f, 90.0f)},
                          Case{Mouse(SDL_MOUSEBUTTONUP, 30, 40), std::nullopt},
                          Case{Mouse(SDL_MOUSEMOTION, 30, 40), std::nullopt},
                          Case{Finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f), std::nullopt},
                          Case{fromTouch, std::nullopt}, Case{Key(SDLK_a, true), std::nullopt},
                          Case{Wheel(0.0f, 1.0f), std::nullopt}})
        EXPECT_EQ(SdlInputPump::PressPoint(c.event, map), c.point) << c.event.type;
}

}  // namespace
