/*
 * Builds the spinner as one UI layer from nothing but the time and canvas size, so no state is
 * kept between frames. Sizes scale with the shorter canvas side: at 1920 by 1080 the ring radius
 * is 56 pixels, at 1280 by 720 about 37.
 */
#include "engine/backend/scene/BusySpinner.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiLayer BusySpinner::Layer(double seconds, glm::vec2 canvas) {
    constexpr int kDots = 10;
    constexpr float kPi = 3.14159265f;
    UiLayer layer;
    layer.canvasSize = canvas;
    layer.sortOrder = kSortOrder;
    const float unit = std::min(canvas.x, canvas.y) / 1080.0f;
    const glm::vec2 centre = canvas * 0.5f;
    const float radius = 56.0f * unit, dot = 18.0f * unit;
    // A soft dark disc keeps the ring readable over a bright scene.
    UiQuad back;
    back.rect = {centre.x - radius * 1.7f, centre.y - radius * 1.7f, radius * 3.4f, radius * 3.4f};
    back.color = {0.0f, 0.0f, 0.0f, 0.35f};
    back.cornerRadius = radius * 1.7f;
    layer.elements.push_back(back);
    // The ring moves 12 dots a second, a full turn in 10/12 s. At 1.0 s the lead is 12 % 10 = 2:
    // dot 2 has alpha 1, dot 1 has 0.915, and dot 3, nine behind, has 0.235.
    const int lead = static_cast<int>(std::floor(seconds * 12.0)) % kDots;
    for (int i = 0; i < kDots; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kDots;
        // The dot just passed is brightest; the tail fades behind it, clockwise.
        const int behind = (lead - i + kDots) % kDots;
        UiQuad q;
        const glm::vec2 p = centre + radius * glm::vec2(std::sin(a), -std::cos(a));
        q.rect = {p.x - dot * 0.5f, p.y - dot * 0.5f, dot, dot};
        q.cornerRadius = dot * 0.5f;
        q.color = {1.0f, 1.0f, 1.0f, 1.0f - 0.85f * static_cast<float>(behind) / kDots};
        layer.elements.push_back(q);
    }
    return layer;
}

}  // namespace engine
