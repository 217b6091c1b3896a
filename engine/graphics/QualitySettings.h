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
    // Share of the screen's width and height the 3D is drawn at (the UI always at full size).
    static float sceneScale() { return sceneScale_; }
    static void SetSceneScale(float share) {
        sceneScale_ = share < 0.25f ? 0.25f : share > 1.0f ? 1.0f : share;
    }

    // A named quality level, as the player picks it: "low" no shadows; "medium" hard shadows
    // from a small map out to 10 m; anything else ("high") soft shadows out to 15 m. On a
    // software rasteriser "low" also draws the 3D at half size and "medium" at two thirds.
    static void ApplyLevel(const std::string& level);
    // The level a machine starts on before the player chooses: "medium" where the pixels are
    // drawn by the CPU, "high" on a GPU.
    static const char* DefaultLevel() { return softwareRasteriser_ ? "medium" : "high"; }
    // Told by the renderer when it finds Mesa's CPU rasteriser; kept across resets.
    static void SetSoftwareRasteriser(bool on) { softwareRasteriser_ = on; }
    static bool softwareRasteriser() { return softwareRasteriser_; }

    static const char* Name(ShadowQuality q);
    static const char* Name(ShadowResolution r);
    // Back to the start-up settings (soft shadows, medium resolution, 60 m).
    static void Reset() { s_ = ShadowSettings(), sceneScale_ = 1.0f; }

private:
    static inline ShadowSettings s_;
    static inline bool softwareRasteriser_ = false;
    static inline float sceneScale_ = 1.0f;
};

}  // namespace engine
