/*
 * Turns the device's current screen size into one uniform canvas scale, from which the canvas size
 * and the canvas-to-pixel matrix both follow. Canvas stores none of these results, so a rotation
 * or resize shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/device/Device.h"

namespace engine::ui {

ENGINE_REFLECT(Canvas, Behaviour) {
    r.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("expand", &Canvas::expand)
        .field("worldCamera", &Canvas::worldCamera);
}

glm::vec2 Canvas::referenceResolution() const {
    return Device::isPortrait() ? glm::vec2(1080.0f, 1920.0f) : glm::vec2(1920.0f, 1080.0f);
}

float Canvas::scaleFactor() const {
    glm::vec2 ref = referenceResolution();
    // At least 1 pixel keeps log2 finite and the scale above zero.
    float w = static_cast<float>(std::max(1, Device::screenWidth()));
    float h = static_cast<float>(std::max(1, Device::screenHeight()));
    // The smaller ratio wins: 1440x1080 against 1920x1080 gives min(0.75, 1) = 0.75, so the full
    // width fits.
    if (expand) return std::min(w / ref.x, h / ref.y);
    float logW = std::log2(w / ref.x);
    float logH = std::log2(h / ref.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blends in powers of two: 3840x1080 at 0.5 gives exp2(0.5), about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Device::screenWidth()),
                     static_cast<float>(Device::screenHeight())) /
           scaleFactor();
}

glm::mat3 Canvas::CanvasToScreen() const {
    float s = scaleFactor();
    return glm::mat3(s, 0.0f, 0.0f, 0.0f, s, 0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace engine::ui
