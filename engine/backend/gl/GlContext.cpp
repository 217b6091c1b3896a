/*
 * Tries EGL and then SDL for an offscreen context, returning the first that works, and reads
 * identification strings from whichever context is current.
 */
#include "engine/backend/gl/GlContext.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/backend/gl/EglContext.h"
#include "engine/backend/gl/SdlGlContext.h"

namespace engine {

namespace {
std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString gives null on an error, and a std::string must not be built from null.
    return s ? reinterpret_cast<const char*>(s) : "";
}
}  // namespace

std::string GlContext::RendererString() { return GlString(GL_RENDERER); }
std::string GlContext::VersionString() { return GlString(GL_VERSION); }

std::unique_ptr<GlContext> GlContext::CreateOffscreen(int width, int height, std::string* error) {
    // CURBSIDE_OFFSCREEN=egl or =sdl picks one path, to test each on a machine that has both.
    const char* force = std::getenv("CURBSIDE_OFFSCREEN");
    const std::string only = force ? force : "";
    // A path that is not tried keeps this text, so forcing egl can report "SDL: skipped".
    std::string eglError = "skipped", sdlError = "skipped";
    if (only != "sdl")
        if (auto egl = EglContext::Create(width, height, &eglError)) return egl;
    if (only != "egl")
        if (auto sdl = SdlGlContext::Create("Curbside", width, height, true, &sdlError)) return sdl;
    if (error) *error = "EGL: " + eglError + "; SDL: " + sdlError;
    return nullptr;
}

}  // namespace engine
