#include "engine/backend/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

GlShadowMap::~GlShadowMap() { Release(); }

void GlShadowMap::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    resolution_ = 0;
}

bool GlShadowMap::Ensure(int resolution, bool filtered) {
    if (resolution == resolution_ && filtered == filtered_ && fbo_) return true;
    Release();
    resolution_ = resolution;
    filtered_ = filtered;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "GL: shadow map %d incomplete (0x%x)\n", resolution, status);
        Release();
        return false;
    }
    return true;
}

glm::mat4 GlShadowMap::Fit(const glm::vec3& cameraPos, const glm::vec3& cameraForward,
                           const glm::vec3& lightDirection, float distance) const {
    const float radius = distance * 0.5f;
    const glm::vec3 centre = cameraPos + cameraForward * radius;
    glm::vec3 dir = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Casters behind the sphere (tall buildings, a bridge) still need to reach the map.
    const float back = radius * 3.0f;
    const glm::mat4 view = glm::lookAt(centre - dir * back, centre, up);
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius);
    glm::mat4 viewProj = proj * view;
    // Keep the world origin on a whole texel so the map only moves in texel steps.
    const float half = static_cast<float>(std::max(resolution_, 1)) * 0.5f;
    const glm::vec2 texel = glm::vec2(viewProj * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) * half;
    const glm::vec2 shift = (glm::round(texel) - texel) / half;
    viewProj = glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f)) * viewProj;
    return viewProj;
}

void GlShadowMap::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, resolution_, resolution_);
}

}  // namespace engine
