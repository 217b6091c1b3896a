#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/gl/GlCompilerRelease.h"
#include "engine/backend/gl/GlFrameComposite.h"
#include "engine/backend/gl/GlInstanceBuffer.h"
#include "engine/backend/gl/GlMeshCache.h"
#include "engine/backend/gl/GlPassTimes.h"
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
    // Largest shadow map side in texels whatever the quality settings ask (0 = no cap): a
    // software rasteriser pays for every texel of it, cleared and drawn, every frame.
    int maxShadowResolution = 0;
    // Soft shadows take side x side filtered taps; the soft edge is about side + 1 texels.
    int softShadowSide = 4;
    // Above 0, the shadow map's box moves in steps of its radius / this (and is that much
    // bigger), so what stands still is drawn into it again only every few metres the camera
    // travels; 0 fits it to the camera exactly, redrawing it whenever the camera moves.
    int shadowFitSteps = 0;
    // 16 halves the shadow layers' memory and the bytes drawn and copied; 24 otherwise.
    int shadowDepthBits = 24;
    // A program of its own for each look in use (textured or not, lit or not, which shadows,
    // fog), made on first use: a software rasteriser then shades only what the look needs.
    // Off: one program serves every look through uniforms.
    bool meshLooks = true;
};

// Counts for the last frame, for the HUD and benchmarks.
struct GlRenderStats {
    int cameras = 0;
    int drawCalls = 0;    // 3D and UI
    int uiDrawCalls = 0;  // of which the UI's batches
    int triangles = 0;
    int shadowCasters = 0;       // casters in the shadow map (one map per frame)
    int shadowCastersDrawn = 0;  // of which drawn this frame (the rest stood still and were kept)
    bool shadowStillDrawn = false;  // the layer of what stands still was drawn again
    int shadowMapSize = 0;          // texels per side of this frame's shadow map, 0 = none
    int shadowLayers = 0;           // shadow map layers holding memory after this frame
    int culled = 0;                 // items skipped by a camera's frustum, or casters by the sun's
    int glErrors = 0;               // errors raised while rendering this frame
    int hiddenCameras = 0;          // screen cameras not drawn: a full-screen opaque panel hid them
    glm::ivec2 sceneSize{0};        // pixels the screen cameras drew at
    // Pixels of the window drawn by laying a kept UI over the 3D in one pass (-1: not done this
    // way); fewer than the frame's where the window kept the rest from the last frame.
    int composedPixels = -1;
    // Texels of UI picture held for that after this frame: only the tiles showing UI, once kept.
    int64_t keptUiTexels = 0;
    bool compilerReleased = false;  // the driver was told it may let its shader compiler go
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

    // Compiles the UI's program; false (and a log) when the context cannot run it.
    bool Init(const GlRendererOptions& options = {});
    // Compiles the scene's programs (meshes, shadow depth, sky, lines), once: the first frame
    // with a visible camera does it, or a caller that has a moment (the window, the frame after
    // its first), so a launching screen that covers the 3D waits for none of them. False (and
    // a log, and no more drawing) when the context cannot run them.
    bool BuildScenePrograms();
    bool sceneProgramsBuilt() const { return sceneProgramsBuilt_; }
    // The per-look mesh programs made so far (each a compile the frame that needs it pays).
    int meshLooksBuilt() const { return static_cast<int>(looks_.size()); }
    // Draws one frame of `outputSize` pixels. Never changes the list.
    void Render(const RenderList& list, glm::ivec2 outputSize);
    // Frames whose size is the one of `frame` (x, y, w, h from the bottom-left of a
    // `drawableSize` window) are drawn straight into the window's back buffer, the rest of it
    // black, when no multisampled picture needs resolving; Present then has nothing to do and
    // ReadPixels reads the back buffer (until the swap). A zero size turns it off.
    void DrawIntoWindow(glm::ivec2 drawableSize, glm::ivec4 frame);
    // Whether the window's back buffer still holds the last frame drawn into it after the swap
    // (a software rasteriser's does: its swap copies the picture out) and nothing else drew
    // into it since. While on, a frame under an unchanged UI draws again only the tiles whose
    // 3D changed; it costs a read of the 3D picture each frame, so a window turns it on while
    // it rests.
    void ReuseWindowPicture(bool on) { reuseWindowPicture_ = on; }
    // Copies the last frame to framebuffer 0 (scaled to `drawableSize`); then swap buffers.
    void Present(glm::ivec2 drawableSize);
    // Same, into `frame` (x, y, w, h in pixels from the bottom-left), the rest cleared black:
    // a portrait game inside a landscape window.
    void Present(glm::ivec2 drawableSize, glm::ivec4 frame);
    // The last frame as RGBA, top row first (drawn into the window: read before the swap).
    Image ReadPixels();
    // A camera target's last image (render-to-texture), top row first; empty if unknown.
    Image ReadTarget(int targetTexture);

    const GlRenderStats& Stats() const { return stats_; }
    int Samples() const { return samples_; }
    GlUiRenderer& Ui() { return ui_; }

private:
    // One draw item made ready for this frame: its GPU mesh, world box, batch state, instance.
    struct Prepared {
        const DrawItem* item = nullptr;
        GlMeshCache::Gpu gpu;
        glm::vec3 centre{0.0f}, halfSize{0.0f};
        bool culls = false;  // false: no bounds, always drawn
        GLuint texture = 0;
        glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
        bool unlit = false, transparent = false, mirrored = false;
        GlInstance instance;
    };
    struct Batch {
        size_t first = 0;  // into the uploaded instances
        GLsizei count = 0;
        const Prepared* look = nullptr;  // the state every instance in it shares
    };

    // What a frame composited into the window showed, to tell whether the next can build on it.
    struct WindowPicture {
        uint64_t uiKey = 0;
        glm::ivec4 frame{0};
        glm::ivec2 window{0}, scene{0};
        bool operator==(const WindowPicture&) const = default;
    };

    void Prepare(const RenderList& list);
    // The screen cameras' picture, row by row from the bottom.
    void ReadScene(std::vector<uint32_t>& pixels);
    // Binds where this frame's finished picture goes: the window or the renderer's target.
    void BindOutput();
    const RenderCamera* ShadowCamera(const RenderList& list) const;
    void DrawCamera(const RenderCamera& camera, const RenderList& list, bool shadowsOn);
    void RenderShadowMap(const RenderCamera& camera, const RenderList& list);
    // Draws `casters` (indices into prepared_, sorted here) into the bound shadow layer.
    void DrawCasters(std::vector<uint32_t>& casters);
    void DrawSky(const RenderCamera& camera, const RenderList& list);
    // Groups `order` (indices into prepared_) into runs of one mesh and look and uploads them.
    void BuildBatches(const std::vector<uint32_t>& order, bool meshOnly);
    void DrawItems(const std::vector<uint32_t>& order, const RenderCamera& camera,
                   const RenderList& list, bool shadowsOn);
    GlShader& MeshLook(bool textured, bool unlit, int shadowMode, bool fog);
    // The program that serves every look, built the first time it is needed.
    GlShader& AnyLook();
    void DrawLinesAndParticles(const RenderCamera& camera, const RenderList& list);
    void SetFog(GlShader& shader, const RenderCamera& camera, const RenderList& list);
    GLuint TargetTexture(int id) const;

    GlShader mesh_, depth_, sky_, unlit_;
    bool meshLooks_ = true;
    std::map<int, std::unique_ptr<GlShader>> looks_;  // null: that look failed to build
    GlInstanceBuffer instanceBuffer_;
    std::vector<Prepared> prepared_;
    std::vector<GlInstance> instances_;
    std::vector<Batch> batches_;
    glm::vec3 shadowOrigin_{0.0f};
    int maxShadowResolution_ = 0;
    int softShadowSide_ = 4;
    int shadowFitSteps_ = 0;
    int shadowDepthBits_ = 24;
    std::unordered_map<uint64_t, int> casterAge_;  // frames each caster has been seen unchanged
    uint64_t stillKey_ = 0;                        // what the still shadow layer shows
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlShadowMap shadow_;
    GlRenderTarget main_;
    GlRenderTarget scene_;             // the screen cameras' smaller picture, when scaled
    GlRenderTarget* screen_ = &main_;  // where this frame's screen cameras draw
    std::map<int, std::unique_ptr<GlRenderTarget>> targets_;
    GlUiRenderer ui_;
    GlFrameComposite composite_;  // the UI kept, and laid over the stretched 3D in one pass
    uint64_t lastUiKey_ = 0;      // the UI the last frame drawn into the window showed
    bool keptUiSeen_ = false;     // and whether it could be kept
    bool reuseWindowPicture_ = false;
    WindowPicture windowPicture_;                   // what the window holds, if a composited frame
    std::vector<uint32_t> sceneBefore_, sceneNow_;  // the 3D of that frame and of this one
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0;
    std::vector<float> scratch_;
    glm::mat4 lightViewProj_{1.0f};
    int samples_ = 1;
    glm::ivec2 window_{0};
    glm::ivec4 windowFrame_{0};
    bool direct_ = false, drawnDirect_ = false;  // this frame / the last one went to the window
    uint64_t frame_ = 0;
    GlRenderStats stats_;
    GlPassTimes passTimes_;
    GlCompilerRelease compilerRelease_;
    bool canReleaseCompiler_ = false;  // the driver has glReleaseShaderCompiler
    bool ready_ = false;
    bool sceneProgramsBuilt_ = false;
    bool anyLookTried_ = false;
    int movelessFrames_ = 0;  // shadow frames in a row without a moving caster
};

}  // namespace engine
