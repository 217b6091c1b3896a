#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/gl/GlMeshCache.h"
#include "engine/backend/gl/GlRenderTarget.h"
#include "engine/backend/gl/GlShader.h"
#include "engine/backend/gl/GlShadowMap.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/backend/gl/GlUiRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderList.h"

namespace engine {

struct GlRendererOptions {
    int msaaSamples = 4;        // clamped to what the driver offers; 1 = off
    std::string fontDirectory;  // empty = the game's assets/fonts
};

// Counts for the last frame, for the HUD and benchmarks.
struct GlRenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int glErrors = 0;  // errors raised while rendering this frame
};

// Draws a RenderList with OpenGL 3.3 core: lit flat-shaded meshes, sky, fog, shadow maps,
// several cameras with viewports and render targets, lines, billboards and the UI. It renders
// into its own (multisampled) framebuffer; present it to a window or read the pixels back.
// Needs a current context (GlContext) for its whole life.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs; false (and a log) when the context cannot run them.
    bool Init(const GlRendererOptions& options = {});
    // Draws one frame of `outputSize` pixels. Never changes the list.
    void Render(const RenderList& list, glm::ivec2 outputSize);
    // Copies the last frame to framebuffer 0 (scaled to `drawableSize`); then swap buffers.
    void Present(glm::ivec2 drawableSize);
    // Same, into `frame` (x, y, w, h in pixels from the bottom-left), the rest cleared black:
    // a portrait game inside a landscape window.
    void Present(glm::ivec2 drawableSize, glm::ivec4 frame);
    // The last frame as RGBA, top row first.
    Image ReadPixels();
    // A camera target's last image (render-to-texture), top row first; empty if unknown.
    Image ReadTarget(int targetTexture);

    const GlRenderStats& Stats() const { return stats_; }
    int Samples() const { return samples_; }
    GlUiRenderer& Ui() { return ui_; }

private:
    void DrawCamera(const RenderCamera& camera, const RenderList& list);
    void RenderShadowMap(const RenderCamera& camera, const RenderList& list,
                         const glm::vec3& forward);
    void DrawSky(const RenderCamera& camera, const RenderList& list);
    void DrawItems(const std::vector<const DrawItem*>& items, const RenderCamera& camera,
                   const RenderList& list, bool shadowsOn);
    void DrawLinesAndParticles(const RenderCamera& camera, const RenderList& list);
    void SetFog(GlShader& shader, const RenderCamera& camera, const RenderList& list);
    GLuint TargetTexture(int id) const;

    GlShader mesh_, depth_, sky_, unlit_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlShadowMap shadow_;
    GlRenderTarget main_;
    std::map<int, std::unique_ptr<GlRenderTarget>> targets_;
    GlUiRenderer ui_;
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0;
    std::vector<float> scratch_;
    glm::mat4 lightViewProj_{1.0f};
    int samples_ = 1;
    uint64_t frame_ = 0;
    GlRenderStats stats_;
    bool ready_ = false;
};

}  // namespace engine
