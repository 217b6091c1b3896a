#include "engine/backend/gl/X11OpeningWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/render/Image.h"
#include "engine/render/UiQuadShape.h"

namespace engine {
namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

// One channel of a colour into a TrueColor pixel with that channel's mask.
unsigned long Channel(float v, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1ul)) ++shift;
    const unsigned long top = mask >> shift;
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    return (static_cast<unsigned long>(std::lround(clamped * static_cast<float>(top))) << shift) &
           mask;
}

// The class SDL gives the windows it makes, so the desktop groups this one the same way.
std::string ClassName() {
    if (const char* env = std::getenv("SDL_VIDEO_X11_WMCLASS")) return env;
    char link[1024];
    const ssize_t n = readlink("/proc/self/exe", link, sizeof(link) - 1);
    if (n <= 0) return "curbside";
    link[n] = '\0';
    const char* slash = std::strrchr(link, '/');
    return slash ? slash + 1 : link;
}

// Xlib's own handler ends the process on any protocol error; while the plain window is made,
// an error only means the game opens SDL's window instead.
bool xFailed = false;
int NoteError(Display*, XErrorEvent*) {
    xFailed = true;
    return 0;
}

}  // namespace

std::unique_ptr<X11OpeningWindow> X11OpeningWindow::Open(const std::string& title, int width,
                                                         int height, glm::vec3 color) {
    // GL is brought up on a loading thread that talks to the same X server through SDL's
    // connection while this thread pumps events: Xlib must lock every connection, and it can
    // only be told so before its first call.
    XInitThreads();
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    // A colour needs a TrueColor visual to be one pixel value; anything else keeps the old way.
    XVisualInfo want{};
    want.visualid = XVisualIDFromVisual(visual);
    int found = 0;
    XVisualInfo* info = XGetVisualInfo(d, VisualIDMask, &want, &found);
    const bool trueColor = info && found > 0 && info->c_class == TrueColor;
    if (info) XFree(info);
    if (!trueColor) {
        XCloseDisplay(d);
        return nullptr;
    }
    xFailed = false;
    XErrorHandler before = XSetErrorHandler(NoteError);
    std::unique_ptr<X11OpeningWindow> w(new X11OpeningWindow());
    w->display_ = d;
    w->visual_ = visual;
    w->depth_ = DefaultDepth(d, screen);
    const Window root = RootWindow(d, screen);
    XSetWindowAttributes a{};
    a.background_pixel = Channel(color.r, visual->red_mask) | Channel(color.g, visual->green_mask) |
                         Channel(color.b, visual->blue_mask);
    w->background_ = a.background_pixel;
    a.border_pixel = 0;
    a.colormap = XCreateColormap(d, root, visual, AllocNone);
    // A picture put in before the window is viewable (a window manager maps it a little
    // later) or under something that then moves away is lost: the server says so.
    // Its size too: the player may resize it before SDL has it, and the frames follow.
    a.event_mask = ExposureMask | StructureNotifyMask;
    const int x = std::max(0, (DisplayWidth(d, screen) - width) / 2);
    const int y = std::max(0, (DisplayHeight(d, screen) - height) / 2);
    w->placedAt_ = glm::ivec2(x, y);
    w->size_ = w->openedSize_ = glm::ivec2(width, height);
    w->window_ = XCreateWindow(d, root, x, y, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 0, w->depth_, InputOutput, visual,
                               CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &a);

    // What SDL sets on its own windows, so the window manager treats this one the same.
    XSizeHints* size = XAllocSizeHints();
    size->x = x;
    size->y = y;
    size->flags = USPosition;
    XWMHints* hints = XAllocWMHints();
    hints->input = True;
    hints->flags = InputHint;
    XClassHint* klass = XAllocClassHint();
    std::string name = ClassName();
    klass->res_name = name.data();
    klass->res_class = name.data();
    XSetWMProperties(d, w->window_, nullptr, nullptr, nullptr, 0, size, hints, klass);
    XFree(size);
    XFree(hints);
    XFree(klass);
    XStoreName(d, w->window_, title.c_str());
    // One round trip for every atom: each XInternAtom alone waits for the server's answer.
    char* names[] = {
        const_cast<char*>("UTF8_STRING"),         const_cast<char*>("_NET_WM_NAME"),
        const_cast<char*>("_NET_WM_PID"),         const_cast<char*>("_NET_WM_WINDOW_TYPE_NORMAL"),
        const_cast<char*>("_NET_WM_WINDOW_TYPE"), const_cast<char*>("_NET_WM_BYPASS_COMPOSITOR"),
        const_cast<char*>("WM_DELETE_WINDOW"),    const_cast<char*>("WM_TAKE_FOCUS"),
        const_cast<char*>("_NET_WM_PING"),        const_cast<char*>("WM_PROTOCOLS")};
    Atom atoms[10];
    XInternAtoms(d, names, 10, False, atoms);
    auto set = [&](Atom property, Atom type, int format, const void* data, int count) {
        XChangeProperty(d, w->window_, property, type, format, PropModeReplace,
                        static_cast<const unsigned char*>(data), count);
    };
    set(atoms[1], atoms[0], 8, title.data(), static_cast<int>(title.size()));
    const long pid = static_cast<long>(getpid());
    set(atoms[2], XA_CARDINAL, 32, &pid, 1);
    set(atoms[4], XA_ATOM, 32, &atoms[3], 1);
    // A game's window wants no compositor between it and the screen, as SDL asks for its own.
    const long bypass = 1;
    set(atoms[5], XA_CARDINAL, 32, &bypass, 1);
    set(atoms[9], XA_ATOM, 32, &atoms[6], 3);  // what XSetWMProtocols writes, without its lookup
    XMapWindow(d, w->window_);
    XFlush(d);  // the picture is on its way; the sync below only waits for the verdict
    XSync(d, False);
    XSetErrorHandler(before);
    if (xFailed) {
        w->window_ = 0;  // it may not exist; closing the connection takes whatever does
        return nullptr;
    }
    return w;
}

X11OpeningWindow::~X11OpeningWindow() {
    if (!display_) return;
    if (gc_) XFreeGC(Dpy(display_), static_cast<GC>(gc_));
    if (window_) XDestroyWindow(Dpy(display_), window_);
    XCloseDisplay(Dpy(display_));
}

namespace {
int ShiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !((mask >> shift) & 1ul)) ++shift;
    return shift;
}
}  // namespace

glm::ivec2 X11OpeningWindow::Size() {
    XEvent e;
    while (XCheckTypedWindowEvent(Dpy(display_), window_, ConfigureNotify, &e))
        size_ = glm::ivec2(e.xconfigure.width, e.xconfigure.height);
    return size_;
}

bool X11OpeningWindow::Untouched() { return Size() == openedSize_ && FramePlace() == placedAt_; }

bool X11OpeningWindow::TakeExposed() {
    XEvent e;
    while (XCheckTypedWindowEvent(Dpy(display_), window_, Expose, &e)) exposed_ = true;
    return std::exchange(exposed_, false);
}

bool X11OpeningWindow::Show(const Image& picture, int x, int y, bool whole,
                            const std::vector<UiPixelRect>* only) {
    Display* d = Dpy(display_);
    Visual* visual = static_cast<Visual*>(visual_);
    const int w = picture.Width(), h = picture.Height();
    if (w <= 0 || h <= 0 || depth_ != 24) return false;
    const size_t count = static_cast<size_t>(w) * h;
    if (whole || pixels_.size() != count || shownAt_ != glm::ivec2(x, y)) {
        // Before the first picture the window shows its background, which the picture mostly
        // repeats. After one, a picture of another size or place (or one the server lost) may
        // lie over any part of the last: every pixel goes (no pixel value has its top byte set).
        pixels_.assign(count, shownOnce_ ? 0xFF000000u : static_cast<uint32_t>(background_));
        shownAt_ = glm::ivec2(x, y);
        only = nullptr;  // all of it is new to the window
    }
    shownOnce_ = true;
    XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth_), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels_.data()), static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), 32, w * 4);
    if (!image) return false;
    // Our words in this machine's byte order; Xlib swaps them where the server's differs.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (image->bits_per_pixel != 32) {
        image->data = nullptr;  // ours
        XDestroyImage(image);
        return false;
    }
    if (!gc_) gc_ = XCreateGC(d, window_, 0, nullptr);
    // 8-bit channels placed by the visual's masks (a 24-bit TrueColor visual: 0x00RRGGBB).
    const int r = ShiftOf(visual->red_mask), g = ShiftOf(visual->green_mask),
              b = ShiftOf(visual->blue_mask);
    // Only what changed goes to the server, band by band: a full 1280x720 picture is 3.5 MiB
    // through the socket (several ms), a launching screen's moving parts a small part of it.
    // At big windows comparing every pixel costs more than a frame may, so where the caller
    // knows what can have changed only that is compared.
    constexpr int kBand = 16;
    const uint8_t* rgba = picture.Data();
    const auto send = [&](int x0, int y0, int x1, int y1) {
        for (int top = y0; top < y1; top += kBand) {
            const int bottom = std::min(y1, top + kBand);
            int left = x1, right = -1;
            for (int row = top; row < bottom; ++row) {
                uint32_t* to = pixels_.data() + static_cast<size_t>(row) * w;
                const uint8_t* from = rgba + (static_cast<size_t>(row) * w + x0) * 4;
                for (int col = x0; col < x1; ++col, from += 4) {
                    const uint32_t p = (uint32_t{from[0]} << r) | (uint32_t{from[1]} << g) |
                                       (uint32_t{from[2]} << b);
                    if (p == to[col]) continue;
                    to[col] = p;
                    left = std::min(left, col);
                    right = std::max(right, col);
                }
            }
            if (right >= left)
                XPutImage(d, window_, static_cast<GC>(gc_), image, left, top, x + left, y + top,
                          static_cast<unsigned>(right - left + 1),
                          static_cast<unsigned>(bottom - top));
        }
    };
    if (!only) {
        send(0, 0, w, h);
    } else {
        for (const UiPixelRect& k : *only)
            send(std::clamp(k.x0, 0, w), std::clamp(k.y0, 0, h), std::clamp(k.x1, 0, w),
                 std::clamp(k.y1, 0, h));
    }
    image->data = nullptr;
    XDestroyImage(image);
    XFlush(d);
    return true;
}

glm::ivec2 X11OpeningWindow::FramePlace() const {
    // The window manager's frame is the window's ancestor whose parent is the root; without a
    // window manager that is the window itself.
    Display* d = Dpy(display_);
    ::Window w = window_, root = 0, parent = 0, *kids = nullptr;
    unsigned count = 0;
    for (int depth = 0; depth < 8; ++depth) {
        if (!XQueryTree(d, w, &root, &parent, &kids, &count)) return placedAt_;
        if (kids) XFree(kids);
        if (parent == root || parent == 0) break;
        w = parent;
    }
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a)) return placedAt_;
    return {a.x, a.y};
}

bool X11OpeningWindow::HandOver(SDL_Window* adopted, std::string* error) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(adopted, &wm) || wm.subsystem != SDL_SYSWM_X11) {
        if (error) *error = "the adopted window is not an X11 window";
        return false;
    }
    // The mask SDL selects on a window it creates; the input method filters key events only,
    // which the mask holds already.
    XSelectInput(wm.info.x11.display, window_,
                 FocusChangeMask | EnterWindowMask | LeaveWindowMask | ExposureMask |
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                     KeyReleaseMask | PropertyChangeMask | StructureNotifyMask | KeymapStateMask);
    XFlush(wm.info.x11.display);
    // SDL read the window's place relative to its parent, which under a window manager is the
    // frame: every later size hint SDL sets moves the window there (to the screen's corner),
    // and centring it waits 100 ms for a move that never comes. Tell SDL where the window
    // stands, as a window manager does (a synthetic ConfigureNotify is in root coordinates),
    // before any of that.
    XEvent e{};
    e.xconfigure.type = ConfigureNotify;
    e.xconfigure.send_event = True;
    e.xconfigure.display = wm.info.x11.display;
    e.xconfigure.event = window_;
    e.xconfigure.window = window_;
    const glm::ivec2 at = FramePlace();
    e.xconfigure.x = at.x;
    e.xconfigure.y = at.y;
    int w = 0, h = 0;
    SDL_GetWindowSize(adopted, &w, &h);
    e.xconfigure.width = w;
    e.xconfigure.height = h;
    XSendEvent(wm.info.x11.display, window_, False, StructureNotifyMask, &e);
    XSync(wm.info.x11.display, False);
    SDL_PumpEvents();
    SDL_SetWindowResizable(adopted, SDL_TRUE);
    return true;
}

void X11OpeningWindow::ForwardMessages() {
    Display* d = Dpy(display_);
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == Expose) exposed_ = true;
        if (e.type != ClientMessage) continue;
        // Sent again with a mask SDL selected, so it reaches SDL's connection this time.
        e.xclient.window = window_;
        XSendEvent(d, window_, False, StructureNotifyMask, &e);
    }
    XFlush(d);
}

}  // namespace engine
