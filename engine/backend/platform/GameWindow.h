#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/gl/SdlGlContext.h"
#include "engine/render/Image.h"

namespace engine {

struct WindowOptions {
    std::string title = "Curbside";
    int width = 1280, height = 720;  // points, when windowed
    bool fullscreen = false;         // desktop fullscreen: the screen's own mode, no switch
    bool vsync = true;
    // The colour the window shows the moment it opens, before the renderer is built and the
    // first scene loaded (the launching screen's background); none leaves that to the driver.
    std::optional<glm::vec3> openingColor;
    // The GL driver, the renderer and the 3D warm-up are brought up on a loading thread while
    // the plain window shows the first scene's first frames (needs the opening colour, on X11).
    // CURBSIDE_GL_LOADER=main keeps them on the main thread, before the first frame.
    bool glOnLoadingThread = false;
    // Makes the loading thread fail before it makes its context, to show the fallback.
    bool failLoadingThread = false;
    // Runs on the loading thread once SDL's video is up, before the main thread may call SDL
    // (a test holds the start there to see what the main thread does meanwhile).
    std::function<void()> whileVideoStarts;
};

// The game's window: resizable, with the code-drawn icon, vsync, and a fullscreen toggle that
// returns to the size the player had.
class GameWindow {
public:
    // Null with `error` when there is no display or no GL 3.3.
    static std::unique_ptr<GameWindow> Create(const WindowOptions& options, std::string* error);
    // The window in steps (see SdlGlContext::OpenPlain): the plain window in the opening
    // colour now, null where there is none. Then Adopt on this thread once the context's
    // driver is loaded; after the context is made (elsewhere) and released, TakeContext here.
    static std::unique_ptr<GameWindow> OpenPlain(const WindowOptions& options);
    bool Adopt(std::string* error);
    // Makes the icon Adopt gives the window, on any thread before it (drawn on the CPU).
    void PrepareIcon();
    bool TakeContext();
    // Gives up the window brought up in steps and opens SDL's own on this thread, as Create.
    bool Reopen(std::string* error);

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    bool vsync() const { return vsync_; }
    glm::ivec2 windowSize() const;  // points (the size asked for while SDL has no window)
    // The refresh rate of the display the window is on, in Hz; 60 when the system does not say.
    int refreshRate() const;
    glm::ivec2 drawableSize() const { return context_->DrawableSize(); }
    SdlGlContext& context() { return *context_; }
    SDL_Window* sdl() const { return context_ ? context_->Window() : nullptr; }

private:
    GameWindow() = default;
    // What SDL's window gets once it exists: the minimum size, the icon, fullscreen.
    void Decorate();
    // Vsync, on the thread the context is current on.
    void ChooseVsync();

    WindowOptions options_;
    std::unique_ptr<SdlGlContext> context_;
    std::optional<Image> icon_;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace engine
