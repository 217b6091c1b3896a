#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Color.h"
#include "engine/core/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. It looks down its transform's +z with +x to the right of the picture
// and +y up. Screen points are pixels with the origin at the bottom left; viewport points run
// 0..1 across the camera's own rectangle.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;           // half the view height, metres
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, w, h as fractions of the screen
    float depth = 0.0f;                      // higher draws later, on top
    int cullingMask = -1;                    // layers drawn, one bit each
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Name of the render-to-texture view this camera fills; empty draws to the screen.
    std::string targetTexture;
    // Size of that view in pixels.
    glm::vec2 targetSize{512.0f, 512.0f};

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Enabled cameras in drawing order (depth, then scene order).
    static std::vector<Camera*> allCameras();

    // The camera's rectangle on its target, in pixels.
    glm::vec4 pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().z); }
    int pixelHeight() const { return static_cast<int>(pixelRect().w); }
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;  // the view matrix
    glm::mat4 projectionMatrix() const;     // to OpenGL clip space, depth -1..1

    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    // x, y in pixels; z is the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // z is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

private:
    glm::vec2 TargetSize() const;
    // Camera-space point at distance z along the view through a viewport point.
    glm::vec3 ViewportToCamera(const glm::vec2& viewport, float z) const;
};

}  // namespace engine

ENGINE_ENUM(engine::CameraClearFlags, {"Skybox", engine::CameraClearFlags::Skybox},
            {"SolidColor", engine::CameraClearFlags::SolidColor},
            {"Depth", engine::CameraClearFlags::Depth},
            {"Nothing", engine::CameraClearFlags::Nothing})
