/*
 * Empties GL's pending errors into stderr and a process-wide total, which both limits the logging
 * and is what TotalGlErrors returns.
 */
#include "engine/backend/gl/GlErrors.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace engine {

namespace {
int g_total = 0;
constexpr int kMaxLogged = 20;

const char* ErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}
}  // namespace

int CheckGlErrors(const char* where) {
    int count = 0;
    // A lost context can report errors forever; the cap keeps this loop finite.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && count < 64; e = glGetError()) {
        ++count;
        // The total rises even when nothing is printed: with a limit of 20, errors 1 to 20 are
        // logged and the 21st is only counted.
        if (g_total++ < kMaxLogged) std::fprintf(stderr, "GL: %s in %s\n", ErrorName(e), where);
    }
    return count;
}

int TotalGlErrors() { return g_total; }

}  // namespace engine
