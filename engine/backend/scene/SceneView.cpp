#include "engine/backend/scene/SceneView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/backend/gl/GlContext.h"
#include "engine/device/Device.h"

namespace engine {

int SceneView::DefaultSamples() {
    if (const char* env = std::getenv("CURBSIDE_MSAA")) return std::max(1, std::atoi(env));
    const std::string r = GlContext::RendererString();
    const bool software = r.find("llvmpipe") != std::string::npos ||
                          r.find("softpipe") != std::string::npos ||
                          r.find("SWR") != std::string::npos;
    return software ? 1 : 4;
}

bool SceneView::Init(std::string* error, int msaaSamples) {
    GlRendererOptions options;
    options.msaaSamples = msaaSamples >= 1 ? msaaSamples : DefaultSamples();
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
    list_.ui.insert(list_.ui.end(), overlay.begin(), overlay.end());
    renderer_.Render(list_, frameSize);
}

}  // namespace engine
