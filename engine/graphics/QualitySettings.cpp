#include "engine/graphics/QualitySettings.h"

namespace engine {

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
