/*
 * Draws each shape with a short run of painter calls in coordinates where 0..1 spans the image and
 * y runs down, so one set of numbers serves any pixel size. Rasterize prepares the image, the
 * painter and the corner radius, then a single switch picks the drawing; the helpers above it
 * build outlines that several shapes share. Calls within a case depend on their order, since later
 * ones paint over or erase what earlier ones left.
 */
#include "engine/ui/SpriteRasterizer.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/VectorPainter.h"

namespace engine::ui {

namespace {
using V = glm::vec2;
constexpr float kPi = 3.14159265f;

// Walks round the centre in half-point steps, switching between the outer and inner radius, so n
// points give 2n corners. With y down, -90 degrees is the top, so the first corner is a tip
// pointing up. For 5 points the corners are 36 degrees apart: a tip at -90, a notch at -54, a tip
// at -18.
std::vector<V> Star(V c, float outer, float inner, int points) {
    std::vector<V> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = -kPi / 2.0f + i * kPi / points, r = i % 2 ? inner : outer;
        p.push_back(c + V(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

// A positive angle turns clockwise on screen because y runs down. With kPi / 2 the tip at (0.88,
// 0.5) is offset (0.38, 0) from the centre, turns to (0, 0.38) and lands at (0.5, 0.88), pointing
// down.
void Arrow(VectorPainter& p, float angle, glm::vec4 col) {
    // Drawn pointing right, then turned: a shaft and a head.
    auto rot = [&](V v) {
        // The turn is about the image centre, so the centre is moved to the origin first and added
        // back afterwards.
        v -= V(0.5f);
        float c = std::cos(angle), s = std::sin(angle);
        return V(0.5f) + V(v.x * c - v.y * s, v.x * s + v.y * c);
    };
    p.Polygon({rot({0.15f, 0.4f}), rot({0.55f, 0.4f}), rot({0.55f, 0.2f}), rot({0.88f, 0.5f}),
               rot({0.55f, 0.8f}), rot({0.55f, 0.6f}), rot({0.15f, 0.6f})},
              col);
}

// Keeps to the left half, ending at x 0.5, which leaves the right side free for the waves or the
// cross.
void Speaker(VectorPainter& p, glm::vec4 c) {
    p.Polygon({{0.12f, 0.38f},
               {0.3f, 0.38f},
               {0.5f, 0.18f},
               {0.5f, 0.82f},
               {0.3f, 0.62f},
               {0.12f, 0.62f}},
              c);
}
}  // namespace

// Sizes below 1 are raised to 1 for the image, so a zero width or height still gives at least one
// pixel.
engine::Image SpriteRasterizer::Rasterize(const SpriteRecipe& r, int width, int height) {
    engine::Image img(std::max(1, width), std::max(1, height));
    VectorPainter p(img);
    glm::vec4 a = r.color, b = r.color2;
    float aspect = static_cast<float>(width) / std::max(1, height);
    // The recipe's radius is a share of the smaller side, and this restates it as a share of the
    // width. At 200x100 a radius of 0.2 becomes 0.1, which is 20 of 200 pixels and the same as 0.2
    // of the height. Tall images need no change, as their width is already the smaller side.
    float rad = r.radius * std::min(1.0f, 1.0f / aspect);
    float t = r.thickness;
    // There is no default case: a shape added to the enum without a case here comes back as the
    // image was constructed, with nothing drawn.
    switch (r.shape) {
        case SpriteShape::RoundRect:
            p.RoundRect({0, 0}, {1, 1}, rad, a, a);
            break;
        case SpriteShape::Gradient:
            p.RoundRect({0, 0}, {1, 1}, rad, a, b);
            break;
        case SpriteShape::Circle:
            p.Circle({0.5f, 0.5f}, 0.5f, a);
            break;
        case SpriteShape::Ring:
            // Pulling the radius in by half the thickness keeps the stroke inside the image:
            // thickness 0.1 gives radius 0.45, and a stroke centred there spans 0.4 to 0.5.
            p.Ring({0.5f, 0.5f}, 0.5f - t * 0.5f, t, a);
            break;
        case SpriteShape::Frame:
            p.RoundRect({0, 0}, {1, 1}, rad, a, a);
            // The inner corner radius shrinks by the thickness so that the band stays even round
            // the corner, and stops at 0 when the frame is thicker than its radius.
            p.EraseRect({t, t}, {1 - t, 1 - t}, std::max(0.0f, rad - t));
            // The middle is filled after the hole is cut, so the second colour doesn't land on top
            // of the first. color2 defaults to opaque white, so a hollow frame must set its alpha
            // to 0.
            if (b.a > 0.0f) p.RoundRect({t, t}, {1 - t, 1 - t}, std::max(0.0f, rad - t), b, b);
            break;
        case SpriteShape::ArrowRight:
            Arrow(p, 0.0f, a);
            break;
        case SpriteShape::ArrowDown:
            Arrow(p, kPi / 2.0f, a);
            break;
        case SpriteShape::ArrowLeft:
            Arrow(p, kPi, a);
            break;
        case SpriteShape::ArrowUp:
            Arrow(p, -kPi / 2.0f, a);
            break;
        case SpriteShape::Star:
            // The centre sits a little low because a five-pointed star reaches further up than
            // down: its tip is at y 0.06 and its lower points near 0.93, which leaves similar
            // margins.
            p.Polygon(Star({0.5f, 0.54f}, 0.48f, 0.2f, 5), a);
            break;
        case SpriteShape::Lock:
            // A whole ring is enough for the shackle, because the body starts at y 0.42 in the
            // same colour and swallows its lower part.
            p.Ring({0.5f, 0.38f}, 0.2f, 0.08f, a);
            p.RoundRect({0.2f, 0.42f}, {0.8f, 0.92f}, 0.08f, a, a);
            p.EraseCircle({0.5f, 0.62f}, 0.07f);
            p.Line({0.5f, 0.62f}, {0.5f, 0.78f}, 0.06f, glm::vec4(0.0f));
            break;
        case SpriteShape::Tick:
            p.Line({0.15f, 0.52f}, {0.4f, 0.78f}, 0.14f, a);
            p.Line({0.4f, 0.78f}, {0.86f, 0.22f}, 0.14f, a);
            break;
        case SpriteShape::Cross:
            p.Line({0.2f, 0.2f}, {0.8f, 0.8f}, 0.14f, a);
            p.Line({0.8f, 0.2f}, {0.2f, 0.8f}, 0.14f, a);
            break;
        case SpriteShape::Coin:
            p.Circle({0.5f, 0.5f}, 0.48f, a);
            // The rim and the star go on after the disc, which would otherwise cover them.
            p.Ring({0.5f, 0.5f}, 0.36f, 0.05f, b);
            p.Polygon(Star({0.5f, 0.52f}, 0.22f, 0.09f, 5), b);
            break;
        case SpriteShape::Gear:
            for (int i = 0; i < 8; ++i) {
                float ang = i * kPi / 4.0f;
                V d{std::cos(ang), std::sin(ang)};
                // Teeth start at 0.28 from the centre, inside the 0.32 disc drawn next, so no gap
                // shows where they meet it.
                p.Line(V(0.5f) + d * 0.28f, V(0.5f) + d * 0.44f, 0.14f, a);
            }
            p.Circle({0.5f, 0.5f}, 0.32f, a);
            // The hub hole has to come after the disc, or the disc would fill it again.
            p.EraseCircle({0.5f, 0.5f}, 0.13f);
            break;
        case SpriteShape::SoundOn:
            Speaker(p, a);
            p.Ring({0.5f, 0.5f}, 0.2f, 0.06f, a);
            p.Ring({0.5f, 0.5f}, 0.34f, 0.06f, a);
            // The waves are full rings until this removes everything left of x 0.56, leaving just
            // the arcs on the right. The erased strip includes the speaker's area, so the speaker
            // must be drawn after it.
            p.EraseRect({0.0f, 0.0f}, {0.56f, 1.0f}, 0.0f);
            Speaker(p, a);
            break;
        case SpriteShape::SoundOff:
            Speaker(p, a);
            p.Line({0.62f, 0.36f}, {0.88f, 0.64f}, 0.08f, a);
            p.Line({0.88f, 0.36f}, {0.62f, 0.64f}, 0.08f, a);
            break;
        case SpriteShape::SteeringWheel:
            p.Ring({0.5f, 0.5f}, 0.42f, 0.1f, a);
            p.Circle({0.5f, 0.5f}, 0.12f, a);
            p.Line({0.1f, 0.48f}, {0.9f, 0.48f}, 0.09f, a);
            p.Line({0.5f, 0.5f}, {0.5f, 0.9f}, 0.09f, a);
            break;
        case SpriteShape::Pedal:
            p.RoundRect({0.18f, 0.05f}, {0.82f, 0.95f}, 0.12f, a, a);
            // Four grooves in the second colour, at y 0.22, 0.40, 0.58 and 0.76.
            for (int i = 0; i < 4; ++i)
                p.Line({0.3f, 0.22f + i * 0.18f}, {0.7f, 0.22f + i * 0.18f}, 0.06f, b);
            break;
        case SpriteShape::Home:
            p.Polygon({{0.5f, 0.1f},
                       {0.92f, 0.5f},
                       {0.8f, 0.5f},
                       {0.8f, 0.9f},
                       {0.2f, 0.9f},
                       {0.2f, 0.5f},
                       {0.08f, 0.5f}},
                      a);
            // The door ends at y 0.9, level with the bottom of the walls.
            p.RoundRect({0.42f, 0.62f}, {0.58f, 0.9f}, 0.0f, b, b);
            break;
        case SpriteShape::Pause:
            p.RoundRect({0.22f, 0.15f}, {0.42f, 0.85f}, 0.04f, a, a);
            p.RoundRect({0.58f, 0.15f}, {0.78f, 0.85f}, 0.04f, a, a);
            break;
        case SpriteShape::Play:
            p.Polygon({{0.25f, 0.12f}, {0.85f, 0.5f}, {0.25f, 0.88f}}, a);
            break;
        case SpriteShape::Restart:
            p.Ring({0.5f, 0.5f}, 0.32f, 0.1f, a);
            // Opens a gap just right of the ring's top. The arrowhead overlaps that gap, so it is
            // drawn afterwards; its tip at y 0.18 matches the ring's top, and it points clockwise.
            p.EraseRect({0.5f, 0.0f}, {0.62f, 0.3f}, 0.0f);
            p.Polygon({{0.5f, 0.02f}, {0.72f, 0.18f}, {0.5f, 0.34f}}, a);
            break;
        case SpriteShape::Next:
            // The two triangles overlap between x 0.5 and 0.55, so they read as one double arrow.
            p.Polygon({{0.15f, 0.15f}, {0.55f, 0.5f}, {0.15f, 0.85f}}, a);
            p.Polygon({{0.5f, 0.15f}, {0.9f, 0.5f}, {0.5f, 0.85f}}, a);
            break;
        case SpriteShape::Cart:
            p.Polygon({{0.08f, 0.2f},
                       {0.2f, 0.2f},
                       {0.32f, 0.62f},
                       {0.8f, 0.62f},
                       {0.9f, 0.3f},
                       {0.24f, 0.3f}},
                      a);
            p.Circle({0.38f, 0.8f}, 0.08f, a);
            p.Circle({0.74f, 0.8f}, 0.08f, a);
            break;
        case SpriteShape::Car:
            p.Polygon({{0.05f, 0.7f},
                       {0.05f, 0.52f},
                       {0.22f, 0.46f},
                       {0.34f, 0.28f},
                       {0.68f, 0.28f},
                       {0.8f, 0.46f},
                       {0.95f, 0.52f},
                       {0.95f, 0.7f}},
                      a);
            p.Circle({0.27f, 0.72f}, 0.1f, b);
            p.Circle({0.73f, 0.72f}, 0.1f, b);
            break;
        case SpriteShape::Camera:
            p.RoundRect({0.08f, 0.28f}, {0.92f, 0.82f}, 0.08f, a, a);
            p.RoundRect({0.34f, 0.18f}, {0.62f, 0.3f}, 0.03f, a, a);
            // Clears a lens opening of radius 0.17 and puts back a disc of 0.1, leaving a clear
            // ring between the two.
            p.EraseCircle({0.5f, 0.55f}, 0.17f);
            p.Circle({0.5f, 0.55f}, 0.1f, a);
            break;
        case SpriteShape::Video:
            p.RoundRect({0.06f, 0.24f}, {0.68f, 0.76f}, 0.08f, a, a);
            p.Polygon({{0.7f, 0.5f}, {0.94f, 0.28f}, {0.94f, 0.72f}}, a);
            break;
        case SpriteShape::Hand:
            p.RoundRect({0.4f, 0.06f}, {0.56f, 0.6f}, 0.08f, a, a);
            p.RoundRect({0.28f, 0.46f}, {0.84f, 0.94f}, 0.14f, a, a);
            p.RoundRect({0.16f, 0.5f}, {0.32f, 0.78f}, 0.08f, a, a);
            break;
        case SpriteShape::Trophy:
            p.Polygon({{0.22f, 0.1f}, {0.78f, 0.1f}, {0.7f, 0.5f}, {0.5f, 0.62f}, {0.3f, 0.5f}}, a);
            p.Ring({0.2f, 0.28f}, 0.1f, 0.05f, a);
            p.Ring({0.8f, 0.28f}, 0.1f, 0.05f, a);
            p.RoundRect({0.44f, 0.6f}, {0.56f, 0.8f}, 0.0f, a, a);
            p.RoundRect({0.28f, 0.8f}, {0.72f, 0.92f}, 0.03f, a, a);
            break;
        case SpriteShape::LevelBadge:
            // Badges are rounded by at least 0.18 even when the recipe asks for less. The lower
            // colour is the main one mixed a quarter of the way to opaque black, so a channel of
            // 0.8 ends at 0.6.
            p.RoundRect({0.0f, 0.0f}, {1.0f, 1.0f}, std::max(rad, 0.18f), a,
                        glm::mix(a, glm::vec4(0, 0, 0, 1), 0.25f));
            p.Number(r.number, {0.5f, 0.5f}, 0.46f, 0.08f, b);
            break;
    }
    img.MarkChanged();
    return img;
}

}  // namespace engine::ui
