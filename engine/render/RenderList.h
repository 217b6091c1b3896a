#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiLayer.h"

namespace engine {

// What a camera clears before drawing.
enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

struct RenderCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};                    // world, metres
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, w, h in 0..1, origin bottom-left
    float depth = 0.0f;                          // lower draws first; equal depths keep list order
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.2f, 0.3f, 0.4f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;  // draws items whose (1 << layer) is in the mask
    int targetTexture = 0;               // > 0: draw into that render target instead
    glm::ivec2 targetSize{512, 512};     // pixels, when targetTexture > 0
    bool drawLinesAndParticles = true;
};

struct DrawItem {
    const Mesh* mesh = nullptr;  // must outlive the Render call (library meshes do)
    glm::mat4 model{1.0f};
    std::shared_ptr<const Material> material;  // null draws plain white
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;  // 0..31
};

// Directional light; `direction` is where the light travels (from the sun toward the ground).
struct SunLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 0.8f;
};

// Sky gradient behind everything and the hemisphere ambient that lights shadowed sides.
struct Environment {
    glm::vec3 skyTop{0.33f, 0.60f, 0.93f};
    glm::vec3 skyHorizon{0.80f, 0.90f, 0.98f};
    glm::vec3 skyGround{0.62f, 0.68f, 0.72f};      // below the horizon
    glm::vec3 ambientSky{0.48f, 0.54f, 0.64f};     // light from above
    glm::vec3 ambientGround{0.34f, 0.32f, 0.29f};  // bounce from below
    float ambientIntensity = 1.0f;
    bool fog = false;
    glm::vec3 fogColor{0.80f, 0.90f, 0.98f};
    float fogStart = 60.0f;  // metres from the camera
    float fogEnd = 250.0f;
};

enum class ShadowQuality { Off, Hard, Soft };
enum class ShadowResolution { Low, Medium, High };

struct ShadowSettings {
    ShadowQuality quality = ShadowQuality::Soft;
    ShadowResolution resolution = ShadowResolution::Medium;
    float distance = 60.0f;  // metres from the camera that get shadows
    float strength = 0.75f;  // 0 = no darkening, 1 = sun fully blocked
    float bias = 0.05f;      // metres, along the surface normal
};

// A polyline drawn as a camera-facing ribbon.
struct LineStrip {
    std::vector<glm::vec3> points;  // world, metres
    float width = 0.1f;             // metres
    glm::vec4 color{1.0f};
    bool loop = false;
};

// A camera-facing soft round particle.
struct Billboard {
    glm::vec3 position{0.0f};
    float size = 0.5f;  // metres across
    glm::vec4 color{1.0f};
};

// Everything the renderer draws in one frame. The bridge fills it from the scene; the renderer
// only reads it.
struct RenderList {
    std::vector<RenderCamera> cameras;
    std::vector<DrawItem> items;
    SunLight sun;
    Environment environment;
    ShadowSettings shadows;
    std::vector<LineStrip> lines;
    std::vector<Billboard> particles;
    std::vector<UiLayer> ui;  // drawn over all screen cameras, by sortOrder
    // Share of the output's width and height the screen cameras draw at, scaled up smoothly
    // before the UI goes on at full size (a software rasteriser pays per pixel).
    float sceneScale = 1.0f;

    void Clear() {
        cameras.clear();
        items.clear();
        lines.clear();
        particles.clear();
        ui.clear();
    }
};

}  // namespace engine
