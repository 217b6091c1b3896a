#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/scene/SceneRenderer.h"
#include "engine/render/RenderList.h"

namespace engine {

// The loaded scenes drawn by the GL renderer into a frame of a given size: the part the window
// and the offscreen screenshots share. Needs a current GL context for its whole life.
class SceneView {
public:
    // False (with `error`) when the renderer cannot run on this context. `msaaSamples` < 1
    // picks for the driver: 4 on a GPU, none on a software rasteriser, where multisampling
    // costs more than the whole rest of the frame.
    bool Init(std::string* error, int msaaSamples = 0);
    // Init without telling the engine's settings what the driver is, for a loading thread
    // (the main thread then calls QualitySettings::SetSoftwareRasteriser itself).
    bool InitRenderer(std::string* error, int msaaSamples = 0);
    // Builds the frame's list without drawing it (while there is no GL yet, or for a copy).
    const RenderList& BuildList(glm::ivec2 frameSize, double realSeconds);
    static int DefaultSamples();
    // Mesa's CPU rasterisers, where every pixel and draw call costs CPU time.
    static bool SoftwareRenderer();
    static bool IsSoftware(const std::string& rendererString);
    // The shadow map cap: none on a GPU; 2048 (the Medium setting) on a software rasteriser,
    // where clearing and drawing a 4096 map costs more than the rest of the frame.
    // CURBSIDE_SHADOW_MAP=N overrides.
    static int DefaultMaxShadowResolution();
    // Tells the device the frame's size, so cameras and canvases lay out for it.
    static void SetScreen(glm::ivec2 frameSize);
    // Draws one frame; `overlay` layers (developer tools) go over the game's UI.
    void Render(glm::ivec2 frameSize, double realSeconds, const std::vector<UiLayer>& overlay = {});
    // The same, but only when the picture would differ from the last one drawn (a still menu
    // costs nothing then); true when it drew.
    bool RenderIfChanged(glm::ivec2 frameSize, double realSeconds,
                         const std::vector<UiLayer>& overlay = {});

    GlRenderer& renderer() { return renderer_; }
    SceneRenderer& bridge() { return bridge_; }
    const RenderList& list() const { return list_; }
    // GL errors raised by the last frame.
    int glErrors() const { return renderer_.Stats().glErrors; }

private:
    GlRenderer renderer_;
    SceneRenderer bridge_;
    RenderList list_;
    uint64_t lastFingerprint_ = 0;
    glm::ivec2 lastSize_{0};
    bool drawn_ = false;
};

}  // namespace engine
