#pragma once
#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace engine {

// Colour + depth framebuffer, multisampled when samples > 1, with a single-sample colour texture
// that Resolve() fills (for sampling in the UI and for reading pixels back).
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates storage when the size or sample count differ; false if incomplete. Without
    // `depth` it is a colour picture only (a flat layer such as the UI needs no depth).
    bool Ensure(glm::ivec2 size, int samples, bool depth = true);
    void BindForDrawing() const;
    // Copies the multisampled image into the colour texture (a no-op without MSAA).
    void Resolve() const;
    GLuint ColorTexture() const { return colorTexture_; }
    // The framebuffer whose colour attachment is the resolved texture.
    GLuint ResolvedFramebuffer() const { return resolveFbo_; }
    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }
    // Gives the storage back; the next Ensure makes it again.
    void Release();

private:
    glm::ivec2 size_{0, 0};
    int samples_ = 0;
    bool depth_ = true;
    GLuint drawFbo_ = 0, colorRbo_ = 0, depthRbo_ = 0;
    GLuint resolveFbo_ = 0, colorTexture_ = 0;
};

}  // namespace engine
