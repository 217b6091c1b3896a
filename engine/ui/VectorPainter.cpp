/*
 * Draws and erases antialiased shapes on an image, in coordinates that run from 0 to 1 on both
 * axes. A shape is a bounding box, a distance function that is negative inside, and a paint
 * callback; Fill runs the two functions over the pixels of the box. Drawing shapes pass their
 * coverage to Blend, erasing ones scale the stored alpha directly, and Number builds its digits
 * from Line. Each call works on the pixels as earlier calls left them, so a cut-out has to come
 * after the shape it opens.
 */
#include "engine/ui/VectorPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>

namespace engine::ui {

template <class Sdf, class Paint>
void VectorPainter::Fill(glm::vec2 lo, glm::vec2 hi, Sdf&& sdf, Paint&& paint) {
    float w = static_cast<float>(img_.Width()), h = static_cast<float>(img_.Height());
    float px = 1.0f / std::max(w, h);  // one pixel in shape units
    // The box grows by px so the soft rim is not cut off, and is clamped to the image so that a
    // shape partly outside draws just its visible part. One wholly outside leaves an empty range
    // and paints nothing.
    int x0 = std::max(0, static_cast<int>(std::floor((lo.x - px) * w)));
    int x1 = std::min(img_.Width() - 1, static_cast<int>(std::ceil((hi.x + px) * w)));
    int y0 = std::max(0, static_cast<int>(std::floor((lo.y - px) * h)));
    int y1 = std::min(img_.Height() - 1, static_cast<int>(std::ceil((hi.y + px) * h)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 p{(x + 0.5f) / w, (y + 0.5f) / h};
            // The outline itself gets half coverage; full and zero are reached half a px to either
            // side. In a 200 by 100 image px is 0.005, so a distance of -0.00125 gives 0.5 + 0.25
            // = 0.75.
            float cov = std::clamp(0.5f - sdf(p) / px, 0.0f, 1.0f);
            if (cov > 0.0f) paint(x, y, p, cov);
        }
}

void VectorPainter::Blend(int x, int y, glm::vec4 c, float coverage) {
    glm::vec4 d = img_.GetPixelF(x, y);
    float a = c.a * coverage;
    float outA = a + d.a * (1.0f - a);
    glm::vec3 rgb =
        outA > 0.0f ? (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.0f - a)) / outA : glm::vec3(0.0f);
    img_.SetPixelF(x, y, glm::vec4(rgb, outA));
}

void VectorPainter::RoundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 top,
                              glm::vec4 bottom) {
    glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // A radius above half the shorter side is cut to that half, which gives a pill shape.
    float r = std::min({radius, half.x, half.y});
    Fill(
        min, max,
        [&](glm::vec2 p) {
            // With half (0.2, 0.1) and r 0.05, the corner of the box has q (0.05, 0.05) and
            // distance 0.071 - 0.05 = 0.021, so it is rounded away. The centre has q (-0.15,
            // -0.05) and distance -0.05 - 0.05 = -0.1.
            glm::vec2 q = glm::abs(p - c) - half + r;
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        [&](int x, int y, glm::vec2 p, float cov) {
            float t = std::clamp((p.y - min.y) / std::max(1e-6f, max.y - min.y), 0.0f, 1.0f);
            Blend(x, y, glm::mix(top, bottom, t), cov);
        });
}

void VectorPainter::Circle(glm::vec2 c, float r, glm::vec4 color) {
    Fill(
        c - r, c + r, [&](glm::vec2 p) { return glm::length(p - c) - r; },
        [&](int x, int y, glm::vec2, float cov) { Blend(x, y, color, cov); });
}

// The band is centred on r: r 0.3 with t 0.1 covers radii 0.25 to 0.35.
void VectorPainter::Ring(glm::vec2 c, float r, float t, glm::vec4 color) {
    Fill(
        c - r - t, c + r + t,
        [&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - t * 0.5f; },
        [&](int x, int y, glm::vec2, float cov) { Blend(x, y, color, cov); });
}

void VectorPainter::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
    float hw = width * 0.5f;
    Fill(
        glm::min(a, b) - hw, glm::max(a, b) + hw,
        [&](glm::vec2 p) {
            glm::vec2 ab = b - a;
            // Clamping t to the segment gives round ends that reach hw past a and b. When a equals
            // b there is no direction to project on, so t stays 0 and a dot of diameter width is
            // drawn.
            float t = glm::dot(ab, ab) > 0.0f
                          ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f)
                          : 0.0f;
            return glm::length(p - (a + ab * t)) - hw;
        },
        [&](int x, int y, glm::vec2, float cov) { Blend(x, y, color, cov); });
}

void VectorPainter::Polygon(const std::vector<glm::vec2>& pts, glm::vec4 color) {
    // Fewer than three points enclose no area, and pts[0] below needs at least one.
    if (pts.size() < 3) return;
    glm::vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Fill(
        lo, hi,
        [&](glm::vec2 p) {
            // Distance to the outline, negative inside (even-odd rule).
            float d = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                glm::vec2 a = pts[j], e = pts[i] - a;
                // The lower bound on the divisor lets a repeated point act as an edge of zero
                // length, measured as a plain point.
                float t =
                    std::clamp(glm::dot(p - a, e) / std::max(1e-12f, glm::dot(e, e)), 0.0f, 1.0f);
                d = std::min(d, glm::length(p - (a + e * t)));
                // Counts the edges crossed to the right of p. A horizontal edge fails the first
                // test, so e.y is not zero in the division, and the one-sided comparison counts a
                // vertex shared by a rising pair of edges once.
                if ((pts[i].y > p.y) != (a.y > p.y) && p.x < a.x + e.x * (p.y - a.y) / e.y)
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        [&](int x, int y, glm::vec2, float cov) { Blend(x, y, color, cov); });
}

void VectorPainter::EraseCircle(glm::vec2 c, float r) {
    Fill(
        c - r, c + r, [&](glm::vec2 p) { return glm::length(p - c) - r; },
        [&](int x, int y, glm::vec2, float cov) {
            glm::vec4 d = img_.GetPixelF(x, y);
            d.a *= 1.0f - cov;
            img_.SetPixelF(x, y, d);
        });
}

void VectorPainter::EraseRect(glm::vec2 min, glm::vec2 max, float radius) {
    // Same distance as in RoundRect, so a cut with the same box and radius follows the same
    // outline; change both together.
    glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    float r = std::min({radius, half.x, half.y});
    Fill(
        min, max,
        [&](glm::vec2 p) {
            glm::vec2 q = glm::abs(p - c) - half + r;
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        [&](int x, int y, glm::vec2, float cov) {
            glm::vec4 d = img_.GetPixelF(x, y);
            d.a *= 1.0f - cov;
            img_.SetPixelF(x, y, d);
        });
}

void VectorPainter::Number(int value, glm::vec2 c, float h, float stroke, glm::vec4 color) {
    // Segments a..g of a seven-segment digit, as bit masks per digit.
    static const int kSeg[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // The sign is dropped, so -12 draws as 12; a minus character would index outside kSeg.
    std::string s = std::to_string(std::abs(value));
    float w = h * 0.5f, gap = h * 0.22f;
    // Gaps lie only between digits: with h 0.1, two digits take 2 x 0.05 + 0.022 = 0.122. The
    // stroke reaches half its width beyond this box.
    float total = s.size() * w + (s.size() - 1) * gap;
    float x = c.x - total * 0.5f, top = c.y - h * 0.5f, mid = c.y, bot = c.y + h * 0.5f;
    for (char ch : s) {
        int m = kSeg[ch - '0'];
        glm::vec2 tl{x, top}, tr{x + w, top}, ml{x, mid}, mr{x + w, mid}, bl{x, bot},
            br{x + w, bot};
        // The order must match the bits of kSeg, lowest first: digit 1 is 0x06, bits 1 and 2, the
        // two right-hand strokes.
        const glm::vec2 seg[7][2] = {{tl, tr}, {tr, mr}, {mr, br}, {bl, br},
                                     {ml, bl}, {tl, ml}, {ml, mr}};
        for (int i = 0; i < 7; ++i)
            if (m & (1 << i)) Line(seg[i][0], seg[i][1], stroke, color);
        x += w + gap;
    }
}

}  // namespace engine::ui
