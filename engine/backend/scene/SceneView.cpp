#include "engine/backend/scene/SceneView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/backend/gl/GlContext.h"
#include "engine/core/StartupTimes.h"
#include "engine/device/Device.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/render/FrameFingerprint.h"
#include "engine/scene/Assets.h"

namespace engine {

bool SceneView::SoftwareRenderer() { return IsSoftware(GlContext::RendererString()); }

bool SceneView::IsSoftware(const std::string& r) {
    return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
           r.find("SWR") != std::string::npos;
}

int SceneView::DefaultSamples() {
    if (const char* env = std::getenv("CURBSIDE_MSAA")) return std::max(1, std::atoi(env));
    return SoftwareRenderer() ? 1 : 4;
}

int SceneView::DefaultMaxShadowResolution() {
    if (const char* env = std::getenv("CURBSIDE_SHADOW_MAP")) return std::max(0, std::atoi(env));
    return SoftwareRenderer() ? 2048 : 0;
}

bool SceneView::Init(std::string* error, int msaaSamples) {
    QualitySettings::SetSoftwareRasteriser(SoftwareRenderer());
    return InitRenderer(error, msaaSamples);
}

bool SceneView::InitRenderer(std::string* error, int msaaSamples) {
    GlRendererOptions options;
    options.msaaSamples = msaaSamples >= 1 ? msaaSamples : DefaultSamples();
    options.maxShadowResolution = DefaultMaxShadowResolution();
    // At the capped map a 2x2 square of filtered taps gives about the soft edge, in metres,
    // that 4x4 taps give at 4096, for a quarter of the lookups.
    if (SoftwareRenderer()) options.softShadowSide = 2;
    // A software rasteriser pays for every texel of the shadow map it draws: a box that moves
    // in steps lets what stands still be drawn once every few metres instead of every frame.
    if (SoftwareRenderer()) options.shadowFitSteps = 4;
    // 16-bit depth: half the memory of each layer and of the copy between them; the box is tens
    // of metres deep, so a step is still well under a millimetre.
    if (SoftwareRenderer()) options.shadowDepthBits = 16;
    options.fontDirectory = Assets::Root() + "/fonts";  // installed, or the source tree's
    if (renderer_.Init(options)) return true;
    if (error) *error = "the GL renderer could not start on this context (see the log)";
    return false;
}

void SceneView::SetScreen(glm::ivec2 frameSize) {
    if (Device::screenWidth() != frameSize.x || Device::screenHeight() != frameSize.y)
        Device::SetScreenSize(frameSize.x, frameSize.y);
}

void SceneView::Render(glm::ivec2 frameSize, double realSeconds,
                       const std::vector<UiLayer>& overlay) {
    SetScreen(frameSize);
    bridge_.Build(list_, realSeconds);
    StartupTimes::Mark("frame list");
    list_.ui.insert(list_.ui.end(), overlay.begin(), overlay.end());
    renderer_.Render(list_, frameSize);
    drawn_ = false;  // a frame drawn this way is never compared against
}

const RenderList& SceneView::BuildList(glm::ivec2 frameSize, double realSeconds) {
    SetScreen(frameSize);
    bridge_.Build(list_, realSeconds);
    return list_;
}

bool SceneView::RenderIfChanged(glm::ivec2 frameSize, double realSeconds,
                                const std::vector<UiLayer>& overlay) {
    SetScreen(frameSize);
    bridge_.Build(list_, realSeconds);
    list_.ui.insert(list_.ui.end(), overlay.begin(), overlay.end());
    const uint64_t print = FrameFingerprint(list_);
    if (drawn_ && print == lastFingerprint_ && frameSize == lastSize_) return false;
    renderer_.Render(list_, frameSize);
    lastFingerprint_ = print;
    lastSize_ = frameSize;
    drawn_ = true;
    return true;
}

}  // namespace engine
