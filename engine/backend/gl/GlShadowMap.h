#pragma once
#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Depth textures seen from the sun, fitted to a sphere in front of the camera and snapped to
// whole texels so shadows do not shimmer when the camera moves. Two layers: what stands still
// is drawn into the still layer only when it (or the fit) changes; when something moves, the
// still layer is copied into the moving layer and the moving casters drawn over it.
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // (Re)creates the still layer; `filtered` gives hardware 2x2 compares (used by soft shadows);
    // `depthBits` 16 or 24. A new layer holds nothing yet: stillValid() turns false.
    bool Ensure(int resolution, bool filtered, int depthBits = 24);
    // Light view-projection covering `distance` metres in front of the camera. A `step` above
    // zero moves the box only in steps of that many metres (grown to still cover the sphere),
    // so a drifting camera keeps the same fit, and the still layer, for a while.
    glm::mat4 Fit(const glm::vec3& cameraPos, const glm::vec3& cameraForward,
                  const glm::vec3& lightDirection, float distance, float step = 0.0f) const;
    void BindStill();
    // Copies the still layer into the moving one (made on first use) and binds that; false if
    // it cannot be made.
    bool BindMovingOverStill();
    // Gives the moving layer back (a scene that has stood still a while needs only the still
    // one); the next BindMovingOverStill makes it again.
    void FreeMoving();
    // 0, 1 or 2: the layers that hold memory now.
    int Layers() const { return (still_.texture ? 1 : 0) + (moving_.texture ? 1 : 0); }
    // The layer the last Bind call drew into is the one to sample.
    GLuint Texture() const { return sampled_; }
    int Resolution() const { return resolution_; }
    // Whether the still layer holds a drawing (false once remade); the caller keys what of.
    bool stillValid() const { return stillValid_; }
    void MarkStill(bool valid) { stillValid_ = valid; }

private:
    struct Layer {
        GLuint fbo = 0, texture = 0;
    };
    bool Make(Layer& layer) const;
    void Free(Layer& layer);
    void Release();

    Layer still_, moving_;
    GLuint sampled_ = 0;
    int resolution_ = 0;
    bool filtered_ = false;
    int depthBits_ = 24;
    bool stillValid_ = false;
};

}  // namespace engine
