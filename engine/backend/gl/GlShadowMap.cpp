/*
 * Owns two square depth textures of one size, each with its own framebuffer, and computes the
 * light matrix used to draw into them. Ensure has to succeed first: it sets the resolution that
 * Fit snaps to and makes the still layer that the moving one is copied from. Each Bind call leaves
 * its framebuffer and viewport set for the caller's drawing and points sampled_ at that layer, so
 * Texture() follows the latest bind.
 */
#include "engine/backend/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

GlShadowMap::~GlShadowMap() { Release(); }

// Resetting to zero names makes a second call harmless and lets the fbo and texture tests
// elsewhere mean "not made".
void GlShadowMap::Free(Layer& layer) {
    if (layer.fbo) glDeleteFramebuffers(1, &layer.fbo);
    if (layer.texture) glDeleteTextures(1, &layer.texture);
    layer = Layer{};
}

void GlShadowMap::Release() {
    Free(still_);
    Free(moving_);
    sampled_ = 0;
    resolution_ = 0;
    stillValid_ = false;
}

// Reads resolution_, filtered_ and depthBits_, so they must be set first. On failure the names
// stay in the layer for the caller to free.
bool GlShadowMap::Make(Layer& layer) const {
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, depthBits_ <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                 resolution_, resolution_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    const GLint filter = filtered_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the outcome of a compare, 1 where the reference is no farther than the
    // stored depth, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &layer.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
    // There is no colour attachment, and GL 3.3 may call the framebuffer incomplete if a draw or
    // read buffer still names one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "GL: shadow map %d incomplete (0x%x)\n", resolution_, status);
        return false;
    }
    return true;
}

bool GlShadowMap::Ensure(int resolution, bool filtered, int depthBits) {
    if (resolution == resolution_ && filtered == filtered_ && depthBits == depthBits_ && still_.fbo)
        return true;
    // The moving layer goes too, so one of the old size or format never meets the new still layer
    // in the blit.
    Release();
    resolution_ = resolution;
    filtered_ = filtered;
    depthBits_ = depthBits;
    if (!Make(still_)) {
        Release();
        return false;
    }
    sampled_ = still_.texture;
    return true;
}

glm::mat4 GlShadowMap::Fit(const glm::vec3& cameraPos, const glm::vec3& cameraForward,
                           const glm::vec3& lightDirection, float distance, float step) const {
    float radius = distance * 0.5f;
    glm::vec3 centre = cameraPos + cameraForward * radius;
    if (step > 0.0f) {
        // The true centre is at most half a step from the grid point on each axis.
        centre = glm::round(centre / step) * step;
        // Half a step on three axes is at most 0.866 steps away. With distance 100 and step 10 the
        // radius grows from 50 to 58.7.
        radius += step * 0.87f;
    }
    glm::vec3 dir = glm::normalize(lightDirection);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light takes
    // z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Casters behind the sphere (tall buildings, a bridge) still need to reach the map.
    const float back = radius * 3.0f;
    const glm::mat4 view = glm::lookAt(centre - dir * back, centre, up);
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius);
    glm::mat4 viewProj = proj * view;
    // Keep the world origin on a whole texel so the map only moves in texel steps.
    const float half = static_cast<float>(std::max(resolution_, 1)) * 0.5f;
    // Clip space spans 2 units over the map, so half the resolution turns it into texels. At 2048,
    // an origin at texel 307.35 is shifted by -0.35 / 1024.
    const glm::vec2 texel = glm::vec2(viewProj * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) * half;
    const glm::vec2 shift = (glm::round(texel) - texel) / half;
    viewProj = glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f)) * viewProj;
    return viewProj;
}

void GlShadowMap::BindStill() {
    glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
    glViewport(0, 0, resolution_, resolution_);
    sampled_ = still_.texture;
}

void GlShadowMap::FreeMoving() {
    // Compared before Free, which zeroes the name.
    if (sampled_ == moving_.texture) sampled_ = still_.texture;
    Free(moving_);
}

bool GlShadowMap::BindMovingOverStill() {
    if (!moving_.fbo && !Make(moving_)) {
        Free(moving_);
        return false;
    }
    // A same-size depth copy: a plain memory copy on a software rasteriser.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, moving_.fbo);
    glBlitFramebuffer(0, 0, resolution_, resolution_, 0, 0, resolution_, resolution_,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Binds both targets again, since the blit left the still layer as the read framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, moving_.fbo);
    glViewport(0, 0, resolution_, resolution_);
    sampled_ = moving_.texture;
    return true;
}

}  // namespace engine
