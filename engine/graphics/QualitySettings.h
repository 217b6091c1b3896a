#pragma once
#include <string>

#include "engine/render/RenderList.h"

namespace engine {

// Process-wide shadow quality, read by the renderer each frame. "Off", "Hard" (hard shadows
// only) and "Soft" (all shadows, soft edges where the backend can).
class QualitySettings {
public:
    static ShadowQuality shadows() { return s_.quality; }
    static void SetShadows(ShadowQuality q) { s_.quality = q; }
    static ShadowResolution shadowResolution() { return s_.resolution; }
    static void SetShadowResolution(ShadowResolution r) { s_.resolution = r; }
    // Metres from the camera that still get shadows.
    static float shadowDistance() { return s_.distance; }
    static void SetShadowDistance(float metres) { s_.distance = metres; }
    static const ShadowSettings& shadowSettings() { return s_; }

    static const char* Name(ShadowQuality q);
    static const char* Name(ShadowResolution r);
    // Back to the start-up settings (soft shadows, medium resolution, 60 m).
    static void Reset() { s_ = ShadowSettings(); }

private:
    static inline ShadowSettings s_;
};

}  // namespace engine
