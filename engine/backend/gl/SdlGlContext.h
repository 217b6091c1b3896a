#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/gl/GlContext.h"

struct SDL_Window;

namespace engine {

// GL 3.3 core context on an SDL window: the game's window, or a hidden one for offscreen use
// where EGL is missing but an X server (Xvfb) is there.
class X11OpeningWindow;
class Image;
struct UiPixelRect;

class SdlGlContext final : public GlContext {
public:
    // With an opening colour, a shown window on X11 opens in that colour before SDL and the GL
    // driver load (CURBSIDE_OPENING_WINDOW=sdl keeps SDL's own window from the start).
    static std::unique_ptr<SdlGlContext> Create(const std::string& title, int width, int height,
                                                bool hidden, std::string* error,
                                                std::optional<glm::vec3> openingColor = {});
    ~SdlGlContext() override;

    // The same window brought up in steps, so the GL driver can load on another thread while
    // this one keeps the window alive: the plain X window in `color` now (null where it
    // cannot be, then Create is the way), then on this thread StartVideo, on any thread
    // LoadDriver (libGL, the DRI driver, LLVM: most of the cost), on this thread AdoptWindow,
    // and CreateContext on the thread that is to build with it first (it is current there).
    static std::unique_ptr<SdlGlContext> OpenPlain(const std::string& title, int width, int height,
                                                   glm::vec3 color);
    bool StartVideo(std::string* error);
    bool LoadDriver(std::string* error);
    bool AdoptWindow(std::string* error);
    bool CreateContext(std::string* error);
    // Leaves the context current on no thread (before another thread makes it current).
    void Release();

    bool MakeCurrent() override;
    void SwapBuffers() override;
    glm::ivec2 DrawableSize() const override;
    bool HasWindow() const override { return !hidden_; }
    std::string Kind() const override { return hidden_ ? "sdl-hidden" : "sdl-window"; }
    SDL_Window* Window() const { return window_; }
    // Vertical sync on or off; false when the driver refuses.
    bool SetVsync(bool on);
    // Fills the window with one colour and shows it: a frame that needs no shader, so it costs
    // a clear and a swap while everything else is still to be built.
    void ShowColor(float r, float g, float b);
    // When the window showed the opening colour before GL was loaded: the wall-clock time
    // (unix ms) it was mapped; 0 when it opened the usual way.
    int64_t openedUnixMs() const { return openedUnixMs_; }
    // Shows a picture painted on the CPU in the plain window, before GL draws into it (`whole`:
    // all of it, not only what changed since the last; `only`: where it can differ from the
    // last; see X11OpeningWindow::Show); false where there is no plain window or its format is
    // not one to write into.
    bool ShowPicture(const Image& picture, int x, int y, bool whole,
                     const std::vector<UiPixelRect>* only = nullptr);
    // Lets go of what showing pictures in the plain window kept (once GL draws).
    void DropPlainPicture();
    // Whether the plain window lost part of its picture since the last call.
    bool PlainWindowExposed();
    // The plain window's size while SDL has no window; (0, 0) without one.
    glm::ivec2 PlainWindowSize() const;
    // The plain X window SDL adopts (0 when it opened the usual way).
    unsigned long plainWindow() const;
    // Passes the window manager's messages on to SDL where the window is not SDL's own.
    void ForwardWindowManagerMessages();

private:
    SdlGlContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool hidden_ = false;
    bool videoStarted_ = false, driverLoaded_ = false;
    std::unique_ptr<X11OpeningWindow> opening_;  // outlives the SDL window it backs
    int64_t openedUnixMs_ = 0;
};

}  // namespace engine
