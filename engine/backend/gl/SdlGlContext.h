#pragma once
#include <memory>
#include <string>

#include "engine/backend/gl/GlContext.h"

struct SDL_Window;

namespace engine {

// GL 3.3 core context on an SDL window: the game's window, or a hidden one for offscreen use
// where EGL is missing but an X server (Xvfb) is there.
class SdlGlContext final : public GlContext {
public:
    static std::unique_ptr<SdlGlContext> Create(const std::string& title, int width, int height,
                                                bool hidden, std::string* error);
    ~SdlGlContext() override;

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

private:
    SdlGlContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool hidden_ = false;
};

}  // namespace engine
