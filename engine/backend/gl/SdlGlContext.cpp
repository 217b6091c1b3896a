#include "engine/backend/gl/SdlGlContext.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/StartupTimes.h"

namespace engine {

std::unique_ptr<SdlGlContext> SdlGlContext::Create(const std::string& title, int width, int height,
                                                   bool hidden, std::string* error) {
    StartupTimes::Mark("before the window");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    StartupTimes::Mark("display");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer keeps its own multisampled framebuffer; the window needs no depth or MSAA.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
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
    std::unique_ptr<SdlGlContext> out(new SdlGlContext());
    out->window_ = window;
    out->context_ = context;
    out->hidden_ = hidden;
    return out;
}

SdlGlContext::~SdlGlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

bool SdlGlContext::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

}  // namespace engine
