#pragma once
#include <memory>
#include <string>

#include "engine/backend/gl/GlContext.h"

namespace engine {

// Offscreen GL 3.3 core context through EGL: Mesa's surfaceless platform when it has one (no
// display, no GPU needed: llvmpipe), else the default display with a small pbuffer.
class EglContext final : public GlContext {
public:
    static std::unique_ptr<EglContext> Create(int width, int height, std::string* error);
    ~EglContext() override;

    bool MakeCurrent() override;
    glm::ivec2 DrawableSize() const override { return size_; }
    std::string Kind() const override { return surfaceless_ ? "egl-surfaceless" : "egl-pbuffer"; }

private:
    EglContext() = default;

    void* display_ = nullptr;  // EGLDisplay, kept opaque so the header needs no EGL
    void* context_ = nullptr;
    void* surface_ = nullptr;
    bool surfaceless_ = false;
    glm::ivec2 size_{0, 0};
};

}  // namespace engine
