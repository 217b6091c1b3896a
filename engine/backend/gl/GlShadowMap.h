#pragma once
#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Depth texture seen from the sun, fitted to a sphere in front of the camera and snapped to
// whole texels so shadows do not shimmer when the camera moves.
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // (Re)creates the texture; `filtered` gives hardware 2x2 compares (used by soft shadows).
    bool Ensure(int resolution, bool filtered);
    // Light view-projection covering `distance` metres in front of the camera.
    glm::mat4 Fit(const glm::vec3& cameraPos, const glm::vec3& cameraForward,
                  const glm::vec3& lightDirection, float distance) const;
    void BindForDrawing() const;
    GLuint Texture() const { return texture_; }
    int Resolution() const { return resolution_; }

private:
    void Release();

    GLuint fbo_ = 0, texture_ = 0;
    int resolution_ = 0;
    bool filtered_ = false;
};

}  // namespace engine
