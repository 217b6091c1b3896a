#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/platform/WindowSession.h"
#include "engine/camera/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/backend/platform/LoadingStart.h"
#include "tests/support/Display.h"
#include "tests/support/EngineTest.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The SDL calls a thread makes: the engine's calls into SDL's start, events and window pass
// through these first (the test binary's own definitions take the place of the library's
// for the code linked into it), so a test can see which thread called what, and when.
namespace sdlcalls {
std::atomic<bool> watching{false};
std::thread::id watched;
std::mutex mutex;
std::vector<std::string> seen;

void Note(const char* name) {
    if (!watching || std::this_thread::get_id() != watched) return;
    std::lock_guard lock(mutex);
    seen.push_back(name);
}

void Watch() {
    std::lock_guard lock(mutex);
    seen.clear();
    watched = std::this_thread::get_id();
    watching = true;
}

std::string Stop() {
    watching = false;
    std::lock_guard lock(mutex);
    std::string out;
    for (const std::string& name : seen) out += (out.empty() ? "" : ", ") + name;
    return out;
}
}  // namespace sdlcalls

#define CURBSIDE_WATCHED_SDL_CALL(Ret, name, params, args)                                 \
    extern "C" Ret name params {                                                           \
        sdlcalls::Note(#name);                                                             \
        static const auto real = reinterpret_cast<Ret(*) params>(dlsym(RTLD_NEXT, #name)); \
        return real args;                                                                  \
    }
CURBSIDE_WATCHED_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
CURBSIDE_WATCHED_SDL_CALL(int, SDL_PollEvent, (SDL_Event * e), (e))
CURBSIDE_WATCHED_SDL_CALL(void, SDL_PumpEvents, (), ())
CURBSIDE_WATCHED_SDL_CALL(SDL_bool, SDL_HasEvents, (Uint32 min, Uint32 max), (min, max))
CURBSIDE_WATCHED_SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value),
                          (name, value))
CURBSIDE_WATCHED_SDL_CALL(SDL_Window*, SDL_CreateWindowFrom, (const void* data), (data))
CURBSIDE_WATCHED_SDL_CALL(void, SDL_GetWindowSize, (SDL_Window * w, int* x, int* y), (w, x, y))
CURBSIDE_WATCHED_SDL_CALL(int, SDL_GetWindowDisplayIndex, (SDL_Window * w), (w))
CURBSIDE_WATCHED_SDL_CALL(int, SDL_GL_MakeCurrent, (SDL_Window * w, SDL_GLContext c), (w, c))
CURBSIDE_WATCHED_SDL_CALL(void, SDL_GL_GetDrawableSize, (SDL_Window * w, int* x, int* y), (w, x, y))
#undef CURBSIDE_WATCHED_SDL_CALL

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

// Someone else on the display, as a window manager or the player's desktop would be.
struct OtherClient {
    // xvfb-run's server resets when its last client leaves (between two tests run in one
    // process); a connection asked for meanwhile is refused, so try again for a while.
    static Display* Connect() {
        Display* d = XOpenDisplay(nullptr);
        for (int i = 0; i < 50 && !d; ++i) {
            SDL_Delay(20);
            d = XOpenDisplay(nullptr);
        }
        return d;
    }
    Display* d = Connect();
    ~OtherClient() {
        if (d) XCloseDisplay(d);
    }
    // The window's pixels (0xRRGGBB), row by row from the top.
    std::vector<uint32_t> Grab(::Window w, int width, int height) {
        std::vector<uint32_t> out;
        XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!img) return out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFFu);
        XDestroyImage(img);
        return out;
    }
    // Puts a window of its own over `w` for a moment, as a dialog or another window would;
    // with no backing store the server then repaints `w` with its background.
    void CoverAndUncover(::Window w) {
        ::Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(d, w, &root, &x, &y, &width, &height, &border, &depth);
        XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = 0;
        ::Window over = XCreateWindow(d, root, x, y, width, height, 0, CopyFromParent, InputOutput,
                                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(d, over);
        XSync(d, False);
        SDL_Delay(20);
        XDestroyWindow(d, over);
        XSync(d, False);
        SDL_Delay(20);
    }
    uint32_t PixelAt(::Window w, int x, int y) {
        XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img) return 0xDEADBEEF;
        const uint32_t p = static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(img);
        return p;
    }
    // What a window manager sends when the player clicks the window's close button: with no
    // event mask, so the X server hands it to the client that made the window.
    void AskToClose(::Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
    }
    void PressKey(::Window w) {
        XEvent e{};
        e.xkey.type = KeyPress;
        e.xkey.display = d;
        e.xkey.window = w;
        e.xkey.root = DefaultRootWindow(d);
        e.xkey.same_screen = True;
        e.xkey.keycode = XKeysymToKeycode(d, 'a');
        XSendEvent(d, w, True, KeyPressMask, &e);
        XFlush(d);
    }
};

// Pumps until `done` holds or a second passes; X answers come on another connection.
bool PumpUntil(WindowSession& win, const std::function<bool()>& done) {
    for (int i = 0; i < 100; ++i) {
        if (!win.Pump(0.01)) return done();
        if (done()) return true;
        SDL_Delay(10);
    }
    return done();
}

// The window opens in its colour before SDL and GL are loaded, and the window SDL adopts
// then does everything SDL's own window did: GL draws into it, it is resizable, it keeps its
// title, the player's keys reach the game and the close button quits.
TEST(WindowSession, OpensInItsColourFirstAndThenWorksAsTheGamesWindow) {
    SKIP_WITHOUT_DISPLAY();
    // On the test's X server (xvfb-run), even when started from a Wayland desktop.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("CURBSIDE_OPENING_WINDOW");
    std::string error;
    WindowOptions options;
    options.width = 400;
    options.height = 300;
    options.openingColor = glm::vec3(0.8f, 0.4f, 0.2f);  // no channel like another
    auto win = WindowSession::Create(options, &error);
    ASSERT_NE(win, nullptr) << error;
    ASSERT_GT(win->window().context().openedUnixMs(), 0)
        << "an X display with no Wayland opens the plain window first";
    SDL_Window* sdl = win->window().sdl();
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(sdl, &wm));
    const ::Window xw = wm.info.x11.window;
    OtherClient other;
    ASSERT_NE(other.d, nullptr);
    // Nothing has been drawn with GL yet: what shows is the window's own background.
    EXPECT_EQ(other.PixelAt(xw, 160, 100), 0xCC6633u);

    const Uint32 flags = SDL_GetWindowFlags(sdl);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Curbside");
    EXPECT_EQ(win->window().drawableSize(), glm::ivec2(400, 300));

    // GL's frame reaches the same window.
    win->window().context().ShowColor(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(other.PixelAt(xw, 160, 100), 0x00FF00u);

    SDL_SetWindowSize(sdl, 480, 320);
    EXPECT_TRUE(
        PumpUntil(*win, [&] { return win->window().drawableSize() == glm::ivec2(480, 320); }))
        << "drawable " << win->window().drawableSize().x << "x" << win->window().drawableSize().y;

    win->Pump(0.01);
    other.PressKey(xw);
    EXPECT_TRUE(PumpUntil(*win, [&] { return win->sawInput(); })) << "a key press reaches SDL";

    other.AskToClose(xw);
    bool open = true;
    for (int i = 0; i < 100 && open; ++i) {
        open = win->Pump(0.01);
        SDL_Delay(10);
    }
    EXPECT_FALSE(open) << "the close button quits";
    Input::Reset();
}

// The window shows its colour and the first frames without SDL or GL; SDL starts after the
// first frame, GL and the 3D warm-up come up on the loading thread while frames go on, and
// the window then draws with that same context in the same X window.
TEST(WindowSession, BringsGlUpOnTheLoadingThreadBehindThePlainWindow) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto win = WindowSession::Create(LoadingStart(), &error);
    ASSERT_NE(win, nullptr) << error;
    EXPECT_FALSE(win->glReady());
    EXPECT_EQ(win->window().sdl(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL and the GL driver wait for the first frame";
    const ::Window xw = win->window().context().plainWindow();
    ASSERT_NE(xw, 0u);
    OtherClient other;
    ASSERT_NE(other.d, nullptr);
    EXPECT_EQ(other.PixelAt(xw, 160, 100), 0xCC6633u);

    ASSERT_TRUE(win->Pump(0.01));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "not before the first frame was shown";
    bool knownBeforeGl = false;
    win->SetOnRendererKnown([&] { knownBeforeGl = !win->glReady(); });
    bool colourKept = true;
    const int frames = FramesUntilGl(
        *win, [&] { colourKept = colourKept && other.PixelAt(xw, 160, 100) == 0xCC6633u; });
    ASSERT_TRUE(win->glReady()) << "after " << frames << " frames";
    EXPECT_GT(frames, 2) << "the frames go on while GL loads";
    EXPECT_TRUE(colourKept) << "nothing else shows in the window before GL's first frame";
    EXPECT_TRUE(knownBeforeGl) << "graphics settings are settled before GL builds for them";
    EXPECT_TRUE(win->TakeGlReady());
    EXPECT_FALSE(win->TakeGlReady()) << "told once";
    EXPECT_GT(win->view().renderer().meshLooksBuilt(), 0)
        << "the 3D was warmed on the loading thread, on the context the window draws with now";

    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(win->window().sdl(), &wm));
    EXPECT_EQ(wm.info.x11.window, xw) << "SDL adopted the plain window";
    EXPECT_TRUE(SDL_GetWindowFlags(win->window().sdl()) & SDL_WINDOW_OPENGL);
    win->Present(5.0);
    EXPECT_EQ(win->framesDrawn(), 1u);
    win->window().context().ShowColor(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(other.PixelAt(xw, 160, 100), 0x00FF00u);
    Input::Reset();
}

// A loading thread that cannot make its context gives way to the usual start on the main
// thread: SDL's own window, drawn with GL as before.
TEST(WindowSession, FallsBackToTheMainThreadWhenTheLoadingThreadFails) {
    SKIP_WITHOUT_DISPLAY();
    WindowOptions options = LoadingStart();
    options.failLoadingThread = true;
    // Connected throughout: xvfb-run's server resets when its last client leaves, which the
    // fallback's moment between the plain window and SDL's own would otherwise be.
    OtherClient other;
    ASSERT_NE(other.d, nullptr);
    std::string error;
    auto win = WindowSession::Create(options, &error);
    ASSERT_NE(win, nullptr) << error;
    bool known = false;
    win->SetOnRendererKnown([&] { known = true; });
    FramesUntilGl(*win);
    ASSERT_TRUE(win->glReady());
    EXPECT_FALSE(win->broken());
    EXPECT_TRUE(known) << "the settings are settled on the fallback too";
    EXPECT_EQ(win->window().context().plainWindow(), 0u) << "SDL's own window";
    SDL_Window* sdl = win->window().sdl();
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL);
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(sdl, &wm))
        << SDL_GetError() << " (video driver " << SDL_GetCurrentVideoDriver() << ")";
    win->Present(1.0);
    EXPECT_EQ(win->framesDrawn(), 1u);
    win->window().context().ShowColor(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(other.PixelAt(wm.info.x11.window, 160, 100), 0x00FF00u);
    Input::Reset();
}

// The close button pressed before SDL listens on the window still quits: the message waits
// in the plain window's queue and is passed on once SDL has the window. Quitting while GL is
// still coming up ends the loading thread cleanly.
TEST(WindowSession, AskedToCloseWhileGlLoadsItQuits) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto win = WindowSession::Create(LoadingStart(), &error);
    ASSERT_NE(win, nullptr) << error;
    OtherClient other;
    other.AskToClose(win->window().context().plainWindow());
    bool open = true;
    int frames = 0;
    for (; frames < 300 && open; ++frames) {
        open = win->Pump(0.01);
        if (open) win->Present(frames * 0.01);
        SDL_Delay(5);
    }
    EXPECT_FALSE(open) << "the close button quits";
    win.reset();
    Input::Reset();
}

// How this thread writes and reads a number with a fraction: "1.5 2.5" where it keeps to the
// "C" locale.
std::string NumbersHere() {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f %.1f", 1.5, std::strtod("2.5", nullptr));
    return text;
}

// A player whose locale writes "1,5". SDL's X11 video start sets the process's locale to the
// player's while it opens its input method; the loading thread's video step is held at that
// point (`whileVideoStarts` switches the locale as SDL does) while the main thread goes on as
// the game loop does: its frames go on, it formats and parses numbers with a decimal point,
// and it calls nothing in SDL until the video step is over.
TEST(WindowSession, WhileSdlsVideoStartsOnTheLoadingThreadTheMainThreadGoesOnAndLeavesSdlAlone) {
    SKIP_WITHOUT_DISPLAY();
    const char* player = "de_DE.UTF-8";
    if (locale_t l = newlocale(LC_ALL_MASK, player, static_cast<locale_t>(nullptr)))
        freelocale(l);
    else
        FAIL() << player << " is not on this machine (scripts/install-deps.sh makes it)";
    const char* before = std::getenv("LC_ALL");
    const std::string lcAll = before ? before : "";
    setenv("LC_ALL", player, 1);

    struct Hold {
        std::mutex m;
        std::condition_variable cv;
        bool held = false, released = false;
        std::thread::id on;
        std::string numbers;
        void Release() {
            {
                std::lock_guard lock(m);
                released = true;
            }
            cv.notify_all();
        }
    };
    auto hold = std::make_shared<Hold>();
    WindowOptions options = LoadingStart();
    options.whileVideoStarts = [hold] {
        setlocale(LC_ALL, "");  // as SDL does around its input method
        std::unique_lock lock(hold->m);
        hold->on = std::this_thread::get_id();
        hold->numbers = NumbersHere();
        hold->held = true;
        hold->cv.notify_all();
        hold->cv.wait_for(lock, std::chrono::seconds(10), [&] { return hold->released; });
        setlocale(LC_ALL, "C");
    };
    OtherClient other;  // xvfb-run's server stays up throughout
    ASSERT_NE(other.d, nullptr);
    std::string error;
    auto win = WindowSession::Create(options, &error);
    ASSERT_NE(win, nullptr) << error;
    struct ReleaseAtEnd {
        std::shared_ptr<Hold> h;
        ~ReleaseAtEnd() { h->Release(); }
    } releaseAtEnd{hold};

    // Frames as the game loop makes them, watched from before the first.
    sdlcalls::Watch();
    std::vector<std::string> numbers;
    int frames = 0;
    auto frame = [&] {
        win->Pump(0.01);
        win->window().refreshRate();
        win->Present(frames * 0.01);
        win->WaitForEvent(0.002);
        win->CaptureFrame();  // the console's screenshot
        numbers.push_back(NumbersHere());
        ++frames;
    };
    auto isHeld = [&] {
        std::lock_guard lock(hold->m);
        return hold->held;
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!isHeld() && std::chrono::steady_clock::now() < giveUp) frame();
    ASSERT_TRUE(isHeld()) << "SDL's video never started on the loading thread";
    const int heldAt = frames;
    for (int i = 0; i < 5; ++i) frame();
    const std::string calls = sdlcalls::Stop();
    EXPECT_EQ(win->window().sdl(), nullptr);
    EXPECT_FALSE(win->glReady());
    EXPECT_NE(hold->on, std::this_thread::get_id()) << "SDL's video starts on the loading thread";
    EXPECT_EQ(hold->numbers, "1,5 2,0")
        << "the loading thread had the player's locale (where \"2.5\" reads as 2)";
    hold->Release();

    EXPECT_EQ(calls, "") << "SDL called on the main thread before its video was up (" << heldAt
                         << " frames before the hold)";
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], "1.5 2.5") << "frame " << i << " of " << heldAt << "+5";
    FramesUntilGl(*win);
    EXPECT_TRUE(win->glReady());
    EXPECT_FALSE(win->broken());
    win.reset();
    if (before)
        setenv("LC_ALL", lcAll.c_str(), 1);
    else
        unsetenv("LC_ALL");
    Input::Reset();
}

// The pixels of two pictures of one size that differ by more than `tolerance` in a channel.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                         static_cast<int>((b[i] >> shift) & 0xFF)) > tolerance) {
                ++n;
                break;
            }
    return n;
}

// A runtime of its own, stepped by the test's frames, for a screen the window shows.
class WindowHandOver : public EngineTest {
protected:
    ui::RectTransform* Rect(const char* name, Transform* parent, glm::vec2 min, glm::vec2 max) {
        GameObject* go = Make(name, parent);
        auto* r = go->AddComponent<ui::RectTransform>();
        r->anchorMin = min;
        r->anchorMax = max;
        r->sizeDelta = {0.0f, 0.0f};
        return r;
    }
};

// A title screen (an opaque panel, a box, a title, over a scene's 3D) is painted on the CPU
// into the plain window from the first frame, before SDL and GL, while the loading thread
// warms the looks of the 3D behind it and the UI's states and fonts; the first frame GL draws after
// taking over looks the same, so the hand-over neither flashes nor jumps.
TEST_F(WindowHandOver, TheFirstGlFrameLooksLikeTheLastFramePaintedOnTheCpu) {
    SKIP_WITHOUT_DISPLAY();
    Device::SetHeadlessScreen(false);
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<ui::Canvas>();
    Rect("Panel", canvas->transform(), {0, 0}, {1, 1})
        ->gameObject()
        ->AddComponent<ui::Image>()
        ->color = Color(0.1f, 0.2f, 0.5f, 1.0f);
    Rect("Box", canvas->transform(), {0.3f, 0.2f}, {0.7f, 0.4f})
        ->gameObject()
        ->AddComponent<ui::Image>()
        ->color = Color(0.95f, 0.6f, 0.1f, 1.0f);
    auto* title = Rect("Title", canvas->transform(), {0.1f, 0.55f}, {0.9f, 0.9f})
                      ->gameObject()
                      ->AddComponent<ui::Text>();
    title->text = "CURBSIDE 42";
    // And a small library picture, by name.
    Rect("Badge", canvas->transform(), {0.0f, 0.0f}, {0.02f, 0.02f})
        ->gameObject()
        ->AddComponent<ui::RawImage>()
        ->texture = "grass";
    title->fontSize = 120;
    title->alignment = ui::TextAnchor::MiddleCenter;

    // Behind the panel, the 3D the screen leads to: a textured box the warm-up must know of.
    Make("Camera")->AddComponent<Camera>();
    GameObject* crate = Make("Crate");
    crate->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto* look = crate->AddComponent<MeshRenderer>();
    look->mesh = "box";
    look->SetTexture(std::string("crate"));

    std::string error;
    auto win = WindowSession::Create(LoadingStart(), &error);
    ASSERT_NE(win, nullptr) << error;
    const ::Window xw = win->window().context().plainWindow();
    OtherClient other;
    ASSERT_NE(other.d, nullptr);
    const uint32_t panel = 0x1A3380u, box = 0xF29A1Au;  // the two colours, rounded to bytes
    auto near = [](uint32_t a, uint32_t b) { return Differing({a}, {b}, 2) == 0; };

    ASSERT_TRUE(win->Pump(0.01));
    Frames(1);
    win->Present(0.0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(near(other.PixelAt(xw, 5, 5), panel))
        << std::hex << other.PixelAt(xw, 5, 5) << ": the first frame shows before SDL and GL";
    EXPECT_TRUE(near(other.PixelAt(xw, 200, 210), box)) << std::hex << other.PixelAt(xw, 200, 210);
    // Covered and uncovered, the window gets its still picture back from the next frame.
    other.CoverAndUncover(xw);
    ASSERT_TRUE(win->Pump(0.01));
    Frames(1);
    win->Present(0.01);
    EXPECT_TRUE(near(other.PixelAt(xw, 5, 5), panel)) << std::hex << other.PixelAt(xw, 5, 5);
    EXPECT_TRUE(near(other.PixelAt(xw, 200, 210), box)) << std::hex << other.PixelAt(xw, 200, 210);

    std::vector<uint32_t> lastCpu;
    for (int i = 1; i < 500 && !win->glReady(); ++i) {
        ASSERT_TRUE(win->Pump(0.01));
        if (win->glReady()) break;
        Frames(1);
        win->Present(i * 0.01);
        lastCpu = other.Grab(xw, 400, 300);
        SDL_Delay(5);
    }
    ASSERT_TRUE(win->glReady());
    EXPECT_GE(win->view().renderer().meshLooksBuilt(), 2)
        << "the plain look and the scene's textured one were warmed on the loading thread";
    EXPECT_EQ(win->view().renderer().Ui().fontsOpen(), 1)
        << "the title's font and size were opened for GL on the loading thread";
    EXPECT_GE(win->view().renderer().Ui().Atlas().pictureCount(), 2)
        << "the library picture went onto GL's atlas on the loading thread";
    ASSERT_EQ(lastCpu.size(), 400u * 300u);
    Frames(1);
    win->Present(5.0);
    ASSERT_EQ(win->framesDrawn(), 1u);
    const std::vector<uint32_t> gl = other.Grab(xw, 400, 300);
    EXPECT_TRUE(near(gl[5 * 400 + 5], panel)) << std::hex << gl[5 * 400 + 5];
    // The title's edges may round a level or two apart; nothing may move or change colour.
    EXPECT_LT(Differing(lastCpu, gl, 40), 400 * 300 / 200)
        << Differing(lastCpu, gl, 40) << " pixels differ";
    int titlePixels = 0;
    for (int x = 40; x < 360; ++x) titlePixels += gl[83 * 400 + x] != gl[5 * 400 + 5];
    EXPECT_GT(titlePixels, 0) << "the title is drawn across the row";
}

// A screen whose 3D shows (a camera, a small label, no panel over it) cannot be painted
// without GL: the window keeps its colour until GL draws, rather than showing the label on
// black.
TEST_F(WindowHandOver, AScreenWhose3DShowsWaitsForGl) {
    SKIP_WITHOUT_DISPLAY();
    Device::SetHeadlessScreen(false);
    Make("Camera")->AddComponent<Camera>();
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<ui::Canvas>();
    Rect("Label", canvas->transform(), {0.4f, 0.4f}, {0.6f, 0.6f})
        ->gameObject()
        ->AddComponent<ui::Text>()
        ->text = "3D";
    std::string error;
    auto win = WindowSession::Create(LoadingStart(), &error);
    ASSERT_NE(win, nullptr) << error;
    OtherClient other;
    ASSERT_NE(other.d, nullptr);
    ASSERT_TRUE(win->Pump(0.01));
    Frames(1);
    win->Present(0.0);
    EXPECT_EQ(other.PixelAt(win->window().context().plainWindow(), 5, 5), 0xCC6633u);
}

}  // namespace
}  // namespace engine
