#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/platform/WindowSession.h"
#include "engine/input/Input.h"
#include "tests/support/Display.h"

namespace engine {
namespace {

SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event Window(SDL_WindowEventID what, Uint32 windowId) {
    SDL_Event e = Of(SDL_WINDOWEVENT);
    e.window.event = what;
    e.window.windowID = windowId;
    return e;
}

// What a resting window counts as the player coming back, and what it does not: the system's
// chatter must not keep a menu nobody touches at the full rate, and a stick resting off
// centre inside its dead zone is nobody either.
TEST(WindowSession, TellsThePlayerFromTheSystemAndFollowsFocusAndMinimising) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    auto win = WindowSession::Create(options, &error);
    ASSERT_NE(win, nullptr) << error;
    const Uint32 id = SDL_GetWindowID(win->window().sdl());
    win->Pump(0.016);  // what the window system says when a window opens
    EXPECT_TRUE(win->focused()) << "a window starts focused until told otherwise";
    EXPECT_FALSE(win->hidden());

    SDL_Event key = Of(SDL_KEYDOWN);
    key.key.windowID = id;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    key.key.keysym.sym = SDLK_a;
    SDL_Event motion = Of(SDL_MOUSEMOTION);
    motion.motion.windowID = id;
    motion.motion.x = 10;
    SDL_Event wheel = Of(SDL_MOUSEWHEEL);
    wheel.wheel.windowID = id;
    wheel.wheel.y = 1;
    SDL_Event nudge = Of(SDL_CONTROLLERAXISMOTION);
    nudge.caxis.value = 900;  // inside the dead zone
    SDL_Event push = nudge;
    push.caxis.value = 30000;
    const struct {
        const char* what;
        SDL_Event event;
        bool input, focused, hidden;
    } rows[] = {
        {"key", key, true, true, false},
        {"mouse move", motion, true, true, false},
        {"wheel", wheel, true, true, false},
        {"sound device", Of(SDL_AUDIODEVICEADDED), false, true, false},
        {"clipboard", Of(SDL_CLIPBOARDUPDATE), false, true, false},
        {"stick in its dead zone", nudge, false, true, false},
        {"stick pushed", push, true, true, false},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST, id), true, false, false},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED, id), true, false, true},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED, id), true, false, false},
        {"focus back", Window(SDL_WINDOWEVENT_FOCUS_GAINED, id), true, true, false},
        {"hidden", Window(SDL_WINDOWEVENT_HIDDEN, id), true, true, true},
        {"shown", Window(SDL_WINDOWEVENT_SHOWN, id), true, true, false},
    };
    for (const auto& r : rows) {
        SDL_Event e = r.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << r.what << ": " << SDL_GetError();
        win->Pump(0.016);
        EXPECT_EQ(win->sawInput(), r.input) << r.what;
        EXPECT_EQ(win->focused(), r.focused) << r.what;
        EXPECT_EQ(win->hidden(), r.hidden) << r.what;
    }
    win->Pump(0.016);
    EXPECT_FALSE(win->sawInput()) << "a frame with no events saw nobody";

    // A resting loop wakes for a waiting event instead of sleeping out its rest, and sleeps
    // out a short rest when nothing comes.
    SDL_Event again = motion;
    SDL_PushEvent(&again);
    EXPECT_TRUE(win->WaitForEvent(30.0));
    win->Pump(0.016);
    EXPECT_FALSE(win->WaitForEvent(0.02));
    Input::Reset();
}

}  // namespace
}  // namespace engine
