/*
 * Turns a named quality level into shadow settings and a scene scale, and gives the shadow enums
 * printable names. ApplyLevel overwrites values set by hand earlier, so single adjustments belong
 * after it.
 */
#include "engine/graphics/QualitySettings.h"

namespace engine {

void QualitySettings::ApplyLevel(const std::string& level) {
    if (level == "low") {
        // Resolution and distance keep their earlier values here.
        s_.quality = ShadowQuality::Off;
    } else if (level == "medium") {
        s_.quality = ShadowQuality::Hard;
        s_.resolution = ShadowResolution::Low;
        s_.distance = 10.0f;
    } else {
        s_.quality = ShadowQuality::Soft;
        s_.resolution = ShadowResolution::Medium;
        s_.distance = 15.0f;
    }
    const float software = level == "low" ? 0.5f : level == "medium" ? 0.67f : 1.0f;
    // Without a software rasteriser each level puts the scale back to 1, replacing an earlier
    // SetSceneScale.
    SetSceneScale(softwareRasteriser_ ? software : 1.0f);
}

const char* QualitySettings::Name(ShadowQuality q) {
    switch (q) {
        case ShadowQuality::Off:
            return "Off";
        case ShadowQuality::Hard:
            return "Hard";
        case ShadowQuality::Soft:
            return "Soft";
    }
    return "?";
}

const char* QualitySettings::Name(ShadowResolution r) {
    switch (r) {
        case ShadowResolution::Low:
            return "Low";
        case ShadowResolution::Medium:
            return "Medium";
        case ShadowResolution::High:
            return "High";
    }
    return "?";
}

}  // namespace engine
