/*
 * Paints the icon pixel by pixel: each shape yields a coverage from 0 to 1 at the pixel's centre,
 * and that coverage is the alpha with which its colour is blended over what is there. The order of
 * the blends is the stacking order, so later shapes hide earlier ones.
 */
#include "engine/backend/platform/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/glm.hpp>

namespace engine {
namespace {

// Coverage of a rounded rectangle at a pixel centre, antialiased over one pixel.
float RoundRect(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float radius) {
    // Shrinking the half size by the radius leaves an inner box; the distance to it less the
    // radius is negative inside the shape and 0 on its edge, where coverage is 0.5.
    const glm::vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f - glm::vec2(radius);
    const glm::vec2 q = glm::abs(p - c) - half;
    const float d =
        glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Disc(glm::vec2 p, glm::vec2 c, float r) {
    return std::clamp(r - glm::distance(p, c) + 0.5f, 0.0f, 1.0f);
}

glm::vec4 Over(const glm::vec4& dst, const glm::vec3& rgb, float a) {
    const float outA = a + dst.a * (1.0f - a);
    // Colour is stored unmultiplied, so it is divided by the alpha; with both alphas 0 there is
    // nothing to divide by.
    if (outA <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 c = (rgb * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
    return {c, outA};
}

}  // namespace

Image AppIcon::Make(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size) / 64.0f;  // drawn on a 64-unit grid
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Dividing by s lets the shapes keep the same coordinates at any size: at 128, pixel 0
            // samples grid position 0.25.
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / s;
            glm::vec4 c(0.0f);
            c = Over(c, {0.16f, 0.47f, 0.86f}, RoundRect(p, {2, 2}, {62, 62}, 12.0f));
            // The road with its dashed centre line.
            c = Over(c, {0.27f, 0.29f, 0.33f}, RoundRect(p, {2, 40}, {62, 56}, 1.0f));
            for (float dx : {6.0f, 22.0f, 38.0f, 54.0f})
                c = Over(c, {0.98f, 0.86f, 0.25f}, RoundRect(p, {dx, 47}, {dx + 8, 49}, 1.0f));
            // The car: body, cabin, window, wheels.
            c = Over(c, {0.91f, 0.22f, 0.24f}, RoundRect(p, {12, 28}, {52, 42}, 5.0f));
            // Reaches 4 units into the body (28 to 32) in the same colour, so the two join without
            // a seam.
            c = Over(c, {0.91f, 0.22f, 0.24f}, RoundRect(p, {20, 18}, {44, 32}, 6.0f));
            c = Over(c, {0.82f, 0.93f, 1.0f}, RoundRect(p, {24, 21}, {40, 29}, 3.0f));
            for (float wx : {21.0f, 43.0f}) {
                c = Over(c, {0.12f, 0.12f, 0.14f}, Disc(p, {wx, 43}, 5.5f));
                c = Over(c, {0.75f, 0.77f, 0.80f}, Disc(p, {wx, 43}, 2.2f));
            }
            img.SetPixelF(x, y, c);
        }
    return img;
}

}  // namespace engine
