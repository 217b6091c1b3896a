/*
 * Works out the geometry, clipping, mip level and picture of a UI quad without drawing anything.
 * ShapeOf yields output corners plus unrotated local offsets, and those offsets, with the half
 * size and radius from the same call, are what RoundedCornerCoverage expects. The functions keep
 * no state; only QuadPicture reaches outside, to the texture library.
 */
#include "engine/render/UiQuadShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/TextureLibrary.h"

namespace engine {

UiQuadShape ShapeOf(const UiQuad& q, glm::vec2 scale) {
    UiQuadShape shape;
    const glm::vec2 pivot(q.rect.x + q.rect.width * q.pivot.x,
                          q.rect.y + q.rect.height * q.pivot.y);
    const glm::vec2 centre(q.rect.x + q.rect.width * 0.5f, q.rect.y + q.rect.height * 0.5f);
    const float a = q.rotation * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    shape.half = glm::vec2(q.rect.width * 0.5f * scale.x, q.rect.height * 0.5f * scale.y);
    // The smaller scale keeps corners circular on a stretched canvas, and the cap stops them
    // overlapping: a 100 x 50 quad with radius 40 at scale 1 gets 25.
    shape.radius =
        std::min(q.cornerRadius * std::min(scale.x, scale.y), std::min(shape.half.x, shape.half.y));
    const glm::vec2 corners[4] = {{q.rect.x, q.rect.y},
                                  {q.rect.x + q.rect.width, q.rect.y},
                                  {q.rect.x + q.rect.width, q.rect.y + q.rect.height},
                                  {q.rect.x, q.rect.y + q.rect.height}};
    const glm::vec2 uvs[4] = {{q.uvRect.x, q.uvRect.y},
                              {q.uvRect.x + q.uvRect.z, q.uvRect.y},
                              {q.uvRect.x + q.uvRect.z, q.uvRect.y + q.uvRect.w},
                              {q.uvRect.x, q.uvRect.y + q.uvRect.w}};
    for (int i = 0; i < 4; ++i) {
        // Rotate in canvas space (y down, so positive angles turn clockwise on screen).
        const glm::vec2 d = corners[i] - pivot;
        // Rotation comes before scaling, so an uneven scale skews a turned quad just as it
        // stretches the rest of the canvas. At 90 degrees about (50, 25), the corner (0, 0) lands
        // at (75, -25).
        const glm::vec2 p = pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        shape.corners[i] = {p * scale, uvs[i], (corners[i] - centre) * scale};
    }
    return shape;
}

float RoundedCornerCoverage(glm::vec2 local, glm::vec2 half, float radius) {
    // Square corners get full coverage whatever `local` is, so the quad's own edges must bound the
    // drawing.
    if (radius <= 0.0f) return 1.0f;
    const glm::vec2 q = glm::abs(local) - (half - glm::vec2(radius));
    // The first term measures distance outside the inner rect, the second depth inside it. With
    // half (50, 25) and radius 10, local (50, 0) gives d = 0 and coverage 0.5.
    const float d =
        glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Rounds outwards, so x from 10.2 to 15.2 covers pixels 10 to 15. A negative size becomes an empty
// rect, and the result is not limited to the output's bounds.
UiPixelRect ClipPixels(const UiRect& r, glm::vec2 scale) {
    const int x0 = static_cast<int>(std::floor(r.x * scale.x));
    const int y0 = static_cast<int>(std::floor(r.y * scale.y));
    const int x1 = static_cast<int>(std::ceil((r.x + r.width) * scale.x));
    const int y1 = static_cast<int>(std::ceil((r.y + r.height) * scale.y));
    return {x0, y0, std::max(x0, x1), std::max(y0, y1)};
}

float QuadLod(glm::vec2 texels, glm::vec2 pixels) {
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return 0.0f;
    // A mirrored uvRect gives negative texel counts, hence abs. 256 texels over 64 pixels give a
    // ratio of 4 and level 2.
    const float most = std::max(std::abs(texels.x) / pixels.x, std::abs(texels.y) / pixels.y);
    return std::max(most > 0.0f ? std::log2(most) : 0.0f, kEnlargedLod);
}

bool InUnitSquare(const glm::vec4& uv) {
    return uv.x >= 0.0f && uv.y >= 0.0f && uv.x + uv.z <= 1.0f && uv.y + uv.w <= 1.0f;
}

std::shared_ptr<const Image> QuadPicture(const UiQuad& q) {
    if (q.image) return q.image;
    if (q.textureName.empty()) return nullptr;
    return TextureLibrary::Get(q.textureName);
}

}  // namespace engine
