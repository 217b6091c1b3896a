/*
 * Builds an offscreen picture that is drawn into through one framebuffer and read through another.
 * Ensure makes the storage, BindForDrawing selects the draw side, and Resolve must run after
 * drawing before the colour texture is sampled or read. With one sample both framebuffer names are
 * the same object, so drawing lands straight in the texture.
 */
#include "engine/backend/gl/GlRenderTarget.h"

#include <cstdio>

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::Release() {
    // Without multisampling both names hold one framebuffer, so it is deleted only once, through
    // resolveFbo_.
    if (drawFbo_ && drawFbo_ != resolveFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (colorRbo_) glDeleteRenderbuffers(1, &colorRbo_);
    if (depthRbo_) glDeleteRenderbuffers(1, &depthRbo_);
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    // A zero resolveFbo_ makes the next Ensure rebuild even if size, samples and depth are
    // unchanged.
    drawFbo_ = resolveFbo_ = colorRbo_ = depthRbo_ = colorTexture_ = 0;
    size_ = {0, 0};
}

bool GlRenderTarget::Ensure(glm::ivec2 size, int samples, bool depth) {
    // On this early return the framebuffer binding is left alone, while a rebuild ends with
    // framebuffer 0 bound, so callers bind the target themselves afterwards.
    if (size == size_ && samples == samples_ && depth == depth_ && resolveFbo_) return true;
    Release();
    size_ = size;
    samples_ = samples;
    depth_ = depth;
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);

    if (depth) glGenRenderbuffers(1, &depthRbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRbo_);
    if (samples > 1) {
        if (depth)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x,
                                             size.y);
        glGenRenderbuffers(1, &colorRbo_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRbo_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRbo_);
    } else {
        if (depth) glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        drawFbo_ = resolveFbo_;
    }
    // The draw framebuffer is still bound from either branch, so depth joins the side that is
    // rendered to.
    if (depth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthRbo_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "GL: render target %dx%d x%d incomplete (0x%x)\n", size.x, size.y,
                     samples, status);
        // Dropping the partial storage keeps a later call with the same arguments from taking the
        // early return.
        Release();
        return false;
    }
    return true;
}

void GlRenderTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_); }

void GlRenderTarget::Resolve() const {
    if (drawFbo_ == resolveFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisample resolve cannot scale, so both rectangles match. The scissor test also clips
    // blits, so it must be off here.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
