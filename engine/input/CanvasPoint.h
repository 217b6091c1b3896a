#pragma once
#include <glm/glm.hpp>

namespace engine {

// Canvas units are the reference frame of the current orientation (1920x1080 in landscape,
// 1080x1920 in portrait) with the origin at the top left, as in a screenshot; screen points
// have their origin at the bottom left in device pixels. Scripts and bots speak canvas units.
glm::vec2 CanvasToScreen(float x, float y);
glm::vec2 ScreenToCanvas(glm::vec2 screen);

}  // namespace engine
