#include "engine/backend/gl/SdlGlContext.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "engine/backend/gl/X11OpeningWindow.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimes.h"

// Last: it pulls in Xlib, whose macros (None, Success, Bool) would clash with the headers above.
#include <epoxy/glx.h>

namespace engine {
namespace {

// On the wall clock, so a measuring script can take it from the moment it launched us.
int64_t UnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Only where SDL will talk to an X server: a Wayland session (or a driver asked for by name)
// opens the usual way.
bool PlainX11WindowFirst() {
    const char* way = std::getenv("CURBSIDE_OPENING_WINDOW");
    if (way && std::strcmp(way, "sdl") == 0) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!x11 || !*x11) return false;
    if (driver && *driver) return std::strcmp(driver, "x11") == 0;
    return !(wayland && *wayland);
}

// The depth of the frame buffer config GLX made the current context with; 0 when the context
// is not a GLX one (then there is nothing to compare).
int CurrentGlxDepth() {
    GLXContext gc = glXGetCurrentContext();
    Display* d = glXGetCurrentDisplay();
    if (!gc || !d) return 0;
    int id = 0;
    if (glXQueryContext(d, gc, GLX_FBCONFIG_ID, &id) != Success) return 0;
    int screen = 0;
    glXQueryContext(d, gc, GLX_SCREEN, &screen);
    const int want[] = {GLX_FBCONFIG_ID, id, None};
    int n = 0;
    GLXFBConfig* configs = glXChooseFBConfig(d, screen, want, &n);
    int depth = 0;
    if (configs && n > 0) {
        if (XVisualInfo* vi = glXGetVisualFromFBConfig(d, configs[0])) {
            depth = vi->depth;
            XFree(vi);
        }
    }
    if (configs) XFree(configs);
    return depth;
}

// SDL places the windows it makes in the middle of the first display; the plain window was
// centred on the whole X screen, which differs where there are several monitors. (Not a window
// the player already moved or resized: it stays where they left it.)
void CentreOnTheFirstDisplay(SDL_Window* window) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowPosition(window, &x, &y);
    const int cx = bounds.x + (bounds.w - w) / 2, cy = bounds.y + (bounds.h - h) / 2;
    if (cx != x || cy != y) SDL_SetWindowPosition(window, cx, cy);
}

// Where the display named cannot be reached (a stale DISPLAY after ssh, a server gone), SDL
// quietly takes a driver whose windows nobody sees: the game would run on, invisible. Only
// when asked for by name do those drivers make a window.
bool ShowsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && std::strstr(asked, driver);
}

void SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer keeps its own multisampled framebuffer; the window needs no depth or MSAA.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

}  // namespace

std::unique_ptr<SdlGlContext> SdlGlContext::Create(const std::string& title, int width, int height,
                                                   bool hidden, std::string* error,
                                                   std::optional<glm::vec3> openingColor) {
    StartupTimes::Mark("before the window");
    std::unique_ptr<SdlGlContext> out;
    if (!hidden && openingColor) out = OpenPlain(title, width, height, *openingColor);
    if (out) {
        // Anything the adopted window cannot do sends the game down the usual path: the plain
        // window goes and SDL makes its own, which costs a second window, not the game.
        std::string why;
        const bool adopted = out->StartVideo(&why) && out->LoadDriver(&why) &&
                             out->AdoptWindow(&why) && (StartupTimes::Mark("gl window"), true) &&
                             out->CreateContext(&why);
        if (adopted) {
            StartupTimes::Mark("gl context");
            return out;
        }
        Log::Warn("window",
                  "the opening window cannot take GL (" + why + "); opening SDL's own window");
        out.reset();
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    StartupTimes::Mark("display");
    if (!hidden && !ShowsWindows()) {
        if (error)
            *error = std::string("no screen to show a window on (SDL fell back to its ") +
                     (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no") +
                     " driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SetGlAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    StartupTimes::Mark("gl window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        if (error) *error = std::string("3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    StartupTimes::Mark("gl context");
    out.reset(new SdlGlContext());
    out->window_ = window;
    out->context_ = context;
    out->hidden_ = hidden;
    out->videoStarted_ = true;
    return out;
}

std::unique_ptr<SdlGlContext> SdlGlContext::OpenPlain(const std::string& title, int width,
                                                      int height, glm::vec3 color) {
    if (!PlainX11WindowFirst()) return nullptr;
    std::unique_ptr<X11OpeningWindow> opening = X11OpeningWindow::Open(title, width, height, color);
    if (!opening) return nullptr;
    std::unique_ptr<SdlGlContext> out(new SdlGlContext());
    out->openedUnixMs_ = UnixMs();
    StartupTimes::Mark("opening window");
    out->opening_ = std::move(opening);
    return out;
}

bool SdlGlContext::StartVideo(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    StartupTimes::Mark("display");
    SetGlAttributes();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) return true;
    if (error) *error = std::string("SDL chose the ") + (driver ? driver : "?") + " video driver";
    return false;
}

bool SdlGlContext::LoadDriver(std::string* error) {
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        if (error) *error = std::string("no GL library: ") + SDL_GetError();
        return false;
    }
    driverLoaded_ = true;
    return true;
}

bool SdlGlContext::AdoptWindow(std::string* error) {
    SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
    window_ = SDL_CreateWindowFrom(reinterpret_cast<void*>(opening_->id()));
    SDL_ResetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL);
    if (!window_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool untouched = opening_->Untouched();
    if (!opening_->HandOver(window_, error)) return false;
    if (untouched) CentreOnTheFirstDisplay(window_);
    return true;
}

bool SdlGlContext::CreateContext(std::string* error) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        if (error) *error = std::string("3.3 core context: ") + SDL_GetError();
        return false;
    }
    const int depth = CurrentGlxDepth();
    if (depth == 0 || opening_->FitsDepth(depth)) return true;
    if (error) *error = "GL wants " + std::to_string(depth) + "-bit frames";
    return false;
}

void SdlGlContext::Release() { SDL_GL_MakeCurrent(window_, nullptr); }

SdlGlContext::~SdlGlContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (driverLoaded_) SDL_GL_UnloadLibrary();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlGlContext::MakeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

void SdlGlContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

glm::ivec2 SdlGlContext::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlGlContext::ShowColor(float r, float g, float b) {
    const glm::ivec2 size = DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers();
}

bool SdlGlContext::ShowPicture(const Image& picture, int x, int y, bool whole,
                               const std::vector<UiPixelRect>* only) {
    return opening_ && opening_->Show(picture, x, y, whole, only);
}

void SdlGlContext::DropPlainPicture() {
    if (opening_) opening_->DropPicture();
}

bool SdlGlContext::PlainWindowExposed() { return opening_ && opening_->TakeExposed(); }

glm::ivec2 SdlGlContext::PlainWindowSize() const {
    return opening_ ? opening_->Size() : glm::ivec2(0);
}

unsigned long SdlGlContext::plainWindow() const { return opening_ ? opening_->id() : 0; }

void SdlGlContext::ForwardWindowManagerMessages() {
    // Not before SDL listens on the window: what waits in the queue is passed on then.
    if (opening_ && window_) opening_->ForwardMessages();
}

bool SdlGlContext::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

}  // namespace engine
