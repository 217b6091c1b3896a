#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine {

// An OpenGL 3.3 core context, current on the calling thread once made. The renderer draws into
// its own framebuffers, so a context without a default framebuffer (surfaceless) is fine.
class GlContext {
public:
    virtual ~GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    virtual bool MakeCurrent() = 0;
    // Shows the default framebuffer; a no-op offscreen.
    virtual void SwapBuffers() {}
    // Pixels of the default framebuffer (the window's drawable); offscreen, the size asked for.
    virtual glm::ivec2 DrawableSize() const = 0;
    // True when framebuffer 0 is a window the player sees.
    virtual bool HasWindow() const { return false; }
    // How the context was made: "egl-surfaceless", "egl-pbuffer", "sdl-hidden", "sdl-window".
    virtual std::string Kind() const = 0;

    // GL_RENDERER / GL_VERSION of the current context ("llvmpipe (LLVM 15.0.6, 256 bits)").
    static std::string RendererString();
    static std::string VersionString();

    // A context with no display: EGL surfaceless (Mesa), then an EGL pbuffer, then a hidden SDL
    // window (needs X, e.g. Xvfb). Null with `error` filled when all fail. The environment
    // variable CURBSIDE_OFFSCREEN=egl|sdl restricts the choice to one of them.
    static std::unique_ptr<GlContext> CreateOffscreen(int width, int height, std::string* error);

protected:
    GlContext() = default;
};

}  // namespace engine
