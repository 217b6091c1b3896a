/*
 * Makes an offscreen desktop GL context, trying the surfaceless platform first and the default
 * display with a pbuffer second. Both attempts go through MakeContext, which leaves the new
 * context current on the calling thread. Create stores the handles in the object only after an
 * attempt succeeds, and from then on the destructor releases them.
 */
#include "engine/backend/gl/EglContext.h"

#include <epoxy/egl.h>

namespace engine {

namespace {
const EGLint kContextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};

// Binds desktop GL and makes a 3.3 core context on `display`; `pbuffer` asks for a surface.
bool MakeContext(EGLDisplay display, bool pbuffer, int w, int h, EGLContext* context,
                 EGLSurface* surface, std::string* error) {
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        *error = "eglInitialize failed";
        return false;
    }
    // The bound API is per-thread state that eglCreateContext reads; EGL starts with OpenGL ES
    // bound, so this must come before the context is made.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        *error = "desktop OpenGL not available through EGL";
        return false;
    }
    // A surface type of 0 asks for no surface support at all. Leaving the attribute out would mean
    // EGL's default, window support, which a surfaceless display need not offer.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    pbuffer ? EGL_PBUFFER_BIT : 0,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        *error = "no EGL config for desktop GL";
        return false;
    }
    *context = eglCreateContext(display, config, EGL_NO_CONTEXT, kContextAttribs);
    if (*context == EGL_NO_CONTEXT) {
        *error = "eglCreateContext (3.3 core) failed";
        return false;
    }
    *surface = EGL_NO_SURFACE;
    if (pbuffer) {
        const EGLint pbAttribs[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
        *surface = eglCreatePbufferSurface(display, config, pbAttribs);
        if (*surface == EGL_NO_SURFACE) {
            *error = "eglCreatePbufferSurface failed";
            eglDestroyContext(display, *context);
            return false;
        }
    }
    if (!eglMakeCurrent(display, *surface, *surface, *context)) {
        *error = "eglMakeCurrent failed";
        // A failure undoes what this function created but leaves the display initialised, so
        // terminating it is left to the caller.
        if (*surface != EGL_NO_SURFACE) eglDestroySurface(display, *surface);
        eglDestroyContext(display, *context);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<EglContext> EglContext::Create(int width, int height, std::string* error) {
    std::string err;
    std::unique_ptr<EglContext> out(new EglContext());
    out->size_ = {width, height};
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    // Platform extensions are client extensions, so they are queried with no display, before one
    // exists.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY &&
            MakeContext(display, false, width, height, &context, &surface, &err)) {
            out->display_ = display;
            out->context_ = context;
            out->surfaceless_ = true;
            return out;
        }
        // The first display is shut down before the fallback starts, as `out` does not hold it and
        // the destructor would not reach it.
        if (display != EGL_NO_DISPLAY) eglTerminate(display);
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY &&
        MakeContext(display, true, width, height, &context, &surface, &err)) {
        out->display_ = display;
        out->context_ = context;
        out->surface_ = surface;
        return out;
    }
    if (display != EGL_NO_DISPLAY) eglTerminate(display);
    // When both attempts fail, `err` holds the second one's reason; it is empty only if neither
    // gave a display.
    if (error) *error = err.empty() ? "no EGL display" : err;
    return nullptr;
}

EglContext::~EglContext() {
    // Still null when Create gave up, so there is nothing to release.
    if (!display_) return;
    // Unbinding comes first because EGL puts off destroying a context or surface while it is
    // current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

bool EglContext::MakeCurrent() {
    return eglMakeCurrent(display_, surface_ ? surface_ : EGL_NO_SURFACE,
                          surface_ ? surface_ : EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace engine
