/*
 * Converts points between canvas units and device pixels, scaling each axis on its own and
 * flipping y.
 */
#include "engine/input/CanvasPoint.h"

#include "engine/device/Device.h"

namespace engine {
namespace {

glm::vec2 Reference() {
    return Device::isPortrait() ? glm::vec2{1080.0f, 1920.0f} : glm::vec2{1920.0f, 1080.0f};
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
}

}  // namespace

// On a 960x540 landscape screen, canvas (480, 270) gives x = 480 * 960 / 1920 = 240 and y = 540 -
// 270 * 540 / 1080 = 405.
glm::vec2 CanvasToScreen(float x, float y) {
    glm::vec2 ref = Reference(), s = ScreenSize();
    return {x * s.x / ref.x, s.y - y * s.y / ref.y};
}

glm::vec2 ScreenToCanvas(glm::vec2 screen) {
    glm::vec2 ref = Reference(), s = ScreenSize();
    return {screen.x * ref.x / s.x, (s.y - screen.y) * ref.y / s.y};
}

}  // namespace engine
