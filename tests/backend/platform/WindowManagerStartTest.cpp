#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/platform/WindowSession.h"
#include "engine/input/Input.h"
#include "tests/backend/platform/LoadingStart.h"
#include "tests/support/Display.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace engine {
namespace {

// A window manager of the test's own, as much of one as the start meets: it frames every
// window it is asked to map (the window 20 pixels down in a frame where the window asked to
// be) and notes every move asked of a framed window without carrying it out.
struct FramingWindowManager {
    struct Move {
        int x, y;
    };
    Display* d = XOpenDisplay(nullptr);
    bool managing = false;
    ::Window frame = 0;
    glm::ivec2 framedAt{0};
    std::vector<Move> moves;

    static int Refused(Display*, XErrorEvent*) { return 0; }
    FramingWindowManager() {
        if (!d) return;
        XErrorHandler before = XSetErrorHandler(Refused);
        XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask);
        XSync(d, False);
        XSetErrorHandler(before);
        managing = true;
    }
    ~FramingWindowManager() {
        if (d) XCloseDisplay(d);
    }
    void Handle() {
        XSync(d, False);
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapRequest) {
                XWindowAttributes a;
                XGetWindowAttributes(d, e.xmaprequest.window, &a);
                framedAt = {a.x, a.y};
                frame = XCreateSimpleWindow(d, DefaultRootWindow(d), a.x, a.y,
                                            static_cast<unsigned>(a.width),
                                            static_cast<unsigned>(a.height + 20), 0, 0, 0);
                XSelectInput(d, frame, SubstructureRedirectMask);
                XReparentWindow(d, e.xmaprequest.window, frame, 0, 20);
                XMapWindow(d, e.xmaprequest.window);
                XMapWindow(d, frame);
            } else if (e.type == ConfigureRequest) {
                if (e.xconfigurerequest.value_mask & (CWX | CWY))
                    moves.push_back({e.xconfigurerequest.x, e.xconfigurerequest.y});
            }
        }
        XSync(d, False);
    }
};

// Under a window manager the plain window sits in a frame, and the place SDL reads when it
// adopts the window is the one inside the frame. Every size hint SDL sets afterwards (it
// becomes resizable, gets a minimum size) moves the window to where SDL thinks it is, and
// centring it then waits for a move: told where the window stands, SDL asks to move it only
// to where it already is.
TEST(WindowManagerStart, TheAdoptedWindowIsAskedToStayWhereTheWindowManagerPutIt) {
    SKIP_WITHOUT_DISPLAY();
    const WindowOptions options = LoadingStart();
    FramingWindowManager wm;
    ASSERT_TRUE(wm.d && wm.managing) << "another window manager runs on this display";
    std::string error;
    auto win = WindowSession::Create(options, &error);
    ASSERT_NE(win, nullptr) << error;
    wm.Handle();
    ASSERT_NE(wm.frame, 0u) << "the plain window was framed";
    FramesUntilGl(*win, [&] { wm.Handle(); });
    wm.Handle();  // what SDL asked of the window on GL's frame
    ASSERT_TRUE(win->glReady());
    ASSERT_NE(win->window().sdl(), nullptr);
    int x = 0, y = 0;
    SDL_GetWindowPosition(win->window().sdl(), &x, &y);
    EXPECT_EQ(glm::ivec2(x, y), wm.framedAt) << "SDL knows where the window stands";
    for (const auto& m : wm.moves)
        EXPECT_EQ(glm::ivec2(m.x, m.y), wm.framedAt) << "a move away from the frame's place";
    win.reset();
    Input::Reset();
}

// Resized before SDL has the window (the player drags its edge while the launching screen
// shows), the frames painted into the plain window are laid out for its new size, not the one
// asked for at the start.
TEST(WindowManagerStart, APlainWindowResizedBeforeSdlHasItIsLaidOutAtItsNewSize) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto win = WindowSession::Create(LoadingStart(), &error);
    ASSERT_NE(win, nullptr) << error;
    ASSERT_TRUE(win->Pump(0.01));
    win->Present(0.0);
    ASSERT_EQ(win->window().sdl(), nullptr);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XResizeWindow(other, win->window().context().plainWindow(), 520, 260);
    XSync(other, False);
    XCloseDisplay(other);
    SDL_Delay(20);  // the server's answer reaches the plain window's connection
    ASSERT_TRUE(win->Pump(0.01));
    win->Present(0.01);
    if (win->window().sdl()) GTEST_SKIP() << "SDL had the window already";
    EXPECT_EQ(win->window().windowSize(), glm::ivec2(520, 260));
    win.reset();
    Input::Reset();
}

// Moved or resized by the player while the launching screen shows, the window stays where
// they left it when SDL takes it over (it is not put back in the middle of the screen), and
// SDL knows where that is.
TEST(WindowManagerStart, APlainWindowMovedOrResizedBeforeSdlHasItStaysWhereThePlayerLeftIt) {
    SKIP_WITHOUT_DISPLAY();
    const struct {
        const char* what;
        bool move, resize;
    } rows[] = {{"resized", false, true}, {"moved", true, false}, {"both", true, true}};
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    for (const auto& r : rows) {
        std::string error;
        auto win = WindowSession::Create(LoadingStart(), &error);
        ASSERT_NE(win, nullptr) << error;
        ASSERT_TRUE(win->Pump(0.01));
        win->Present(0.0);
        const ::Window plain = win->window().context().plainWindow();
        XWindowAttributes a{};
        XGetWindowAttributes(other, plain, &a);
        const glm::ivec4 left(r.move ? 30 : a.x, r.move ? 40 : a.y, r.resize ? 520 : a.width,
                              r.resize ? 260 : a.height);
        XMoveResizeWindow(other, plain, left.x, left.y, static_cast<unsigned>(left.z),
                          static_cast<unsigned>(left.w));
        XSync(other, False);
        FramesUntilGl(*win);
        ASSERT_TRUE(win->glReady()) << r.what;
        ASSERT_NE(win->window().sdl(), nullptr) << r.what;
        XGetWindowAttributes(other, plain, &a);
        EXPECT_EQ(glm::ivec4(a.x, a.y, a.width, a.height), left) << r.what;
        int x = 0, y = 0;
        SDL_GetWindowPosition(win->window().sdl(), &x, &y);
        EXPECT_EQ(glm::ivec2(x, y), glm::ivec2(left)) << r.what << ": where SDL thinks it is";
        win.reset();
    }
    XCloseDisplay(other);
    Input::Reset();
}

}  // namespace
}  // namespace engine
