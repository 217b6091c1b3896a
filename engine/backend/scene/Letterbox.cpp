#include "engine/backend/scene/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

glm::ivec4 Letterbox::Frame(glm::ivec2 drawable, bool portrait) {
    const glm::ivec2 d = glm::max(drawable, glm::ivec2(1));
    // A landscape game fills any window; the UI canvases adapt to the shape.
    if (!portrait || d.x * 16 <= d.y * 9) return {0, 0, d.x, d.y};
    const int w = std::max(1, static_cast<int>(std::lround(d.y * kPortraitAspect)));
    return {(d.x - w) / 2, 0, w, d.y};
}

glm::vec2 Letterbox::WindowToScreen(glm::vec2 point, glm::ivec2 window, glm::ivec2 drawable,
                                    const glm::ivec4& frame) {
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(glm::max(window, glm::ivec2(1)));
    const glm::vec2 px = point * scale;
    // Window y runs down from the top; the game's screen y runs up from the frame's bottom.
    const float yUp = static_cast<float>(drawable.y) - px.y;
    return {px.x - static_cast<float>(frame.x), yUp - static_cast<float>(frame.y)};
}

}  // namespace engine
