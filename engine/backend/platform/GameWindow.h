#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/gl/SdlGlContext.h"

namespace engine {

struct WindowOptions {
    std::string title = "Curbside";
    int width = 1280, height = 720;  // points, when windowed
    bool fullscreen = false;         // desktop fullscreen: the screen's own mode, no switch
    bool vsync = true;
    // The colour the window shows the moment it opens, before the renderer is built and the
    // first scene loaded (the launching screen's background); none leaves that to the driver.
    std::optional<glm::vec3> openingColor;
};

// The game's window: resizable, with the code-drawn icon, vsync, and a fullscreen toggle that
// returns to the size the player had.
class GameWindow {
public:
    // Null with `error` when there is no display or no GL 3.3.
    static std::unique_ptr<GameWindow> Create(const WindowOptions& options, std::string* error);

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    bool vsync() const { return vsync_; }
    glm::ivec2 windowSize() const;  // points
    // The refresh rate of the display the window is on, in Hz; 60 when the system does not say.
    int refreshRate() const;
    glm::ivec2 drawableSize() const { return context_->DrawableSize(); }
    SdlGlContext& context() { return *context_; }
    SDL_Window* sdl() const { return context_->Window(); }

private:
    GameWindow() = default;
    std::unique_ptr<SdlGlContext> context_;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace engine
