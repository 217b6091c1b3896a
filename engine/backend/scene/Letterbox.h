#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Where the game's frame sits inside the window: all of it for landscape play, a centred
// portrait frame (9:16) with bars beside it when a portrait scene runs in a wide window.
class Letterbox {
public:
    static constexpr float kPortraitAspect = 9.0f / 16.0f;  // width / height

    // `drawable` in pixels; the frame as x, y (bottom-left origin), width, height in pixels.
    static glm::ivec4 Frame(glm::ivec2 drawable, bool portrait);
    // A window point (points, origin top-left, y down) to game screen pixels (origin
    // bottom-left, y up, inside the frame). `window` is the size in points, which differs from
    // the drawable on high-density screens.
    static glm::vec2 WindowToScreen(glm::vec2 point, glm::ivec2 window, glm::ivec2 drawable,
                                    const glm::ivec4& frame);
};

}  // namespace engine
