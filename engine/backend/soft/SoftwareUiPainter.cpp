#include "engine/backend/soft/SoftwareUiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <glm/common.hpp>

#include "engine/render/FrameFingerprint.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiQuadShape.h"

namespace engine {

namespace {
// The pixels of `only` an element may touch: all of them, or what its clip rect lets through.
UiPixelRect Area(const UiPixelRect& only, bool clip, const UiRect& clipRect, glm::vec2 scale) {
    const UiPixelRect a = only;
    if (!clip) return a;
    const UiPixelRect c = ClipPixels(clipRect, scale);
    return {std::max(a.x0, c.x0), std::max(a.y0, c.y0), std::min(a.x1, c.x1), std::min(a.y1, c.y1)};
}

// Pixel centres (i + 0.5) in [a, b) across and in (a, b] down, within [lo, hi): the GL
// rasteriser's rule for a pixel whose centre lies on an edge (its rows count from the bottom, so
// a rectangle's lower edge takes the centres on it).
// (Edges far outside the target are held just outside it first, so the casts stay in range.)
float Near(float v, int lo, int hi) { return std::clamp(v, float(lo) - 1.0f, float(hi) + 1.0f); }
void Columns(float a, float b, int lo, int hi, int* first, int* end) {
    *first = std::max(lo, static_cast<int>(std::ceil(Near(a, lo, hi) - 0.5f)));
    *end = std::min(hi, static_cast<int>(std::ceil(Near(b, lo, hi) - 0.5f)));
}
void Rows(float a, float b, int lo, int hi, int* first, int* end) {
    *first = std::max(lo, static_cast<int>(std::floor(Near(a, lo, hi) - 0.5f)) + 1);
    *end = std::min(hi, static_cast<int>(std::floor(Near(b, lo, hi) - 0.5f)) + 1);
}

// The pixels within `area` the quad's outline may cover (its bounding box, by the same rules).
UiPixelRect QuadPixels(const UiQuadShape& shape, const UiPixelRect& area) {
    glm::vec2 lo = shape.corners[0].position, hi = lo;
    for (const UiQuadCorner& k : shape.corners) {
        lo = glm::min(lo, k.position);
        hi = glm::max(hi, k.position);
    }
    UiPixelRect r;
    Columns(lo.x, hi.x, area.x0, area.x1, &r.x0, &r.x1);
    Rows(lo.y, hi.y, area.y0, area.y1, &r.y0, &r.y1);
    return r;
}

// A 0..1 value as a stored byte: times 255 in float, then to nearest with halves to even, as
// the GL rasteriser converts a fragment's colour (0.3 gives 76, 0.1 gives 26).
uint8_t Unit(float v) {
    return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// x * y / 255 rounded, in integers: the way the rasteriser multiplies stored bytes.
inline unsigned Scale(unsigned x, unsigned y) {
    const unsigned t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Straight-alpha "over", as the UI's blend state (colour by source alpha, alpha by one), in
// bytes as the GL rasteriser blends into an RGBA8 target.
inline void Blend(uint8_t* d, const glm::vec4& c) {
    const unsigned a = Unit(c.a), keep = 255 - a;
    d[0] = static_cast<uint8_t>(std::min(255u, Scale(Unit(c.r), a) + Scale(d[0], keep)));
    d[1] = static_cast<uint8_t>(std::min(255u, Scale(Unit(c.g), a) + Scale(d[1], keep)));
    d[2] = static_cast<uint8_t>(std::min(255u, Scale(Unit(c.b), a) + Scale(d[2], keep)));
    d[3] = static_cast<uint8_t>(std::min(255u, a + Scale(d[3], keep)));
}
}  // namespace

bool SoftwareUiPainter::Init(const std::string& fontDirectory) {
    fontDirectory_ = fontDirectory;
    if (!FontFace::StartLibrary()) return false;
    std::error_code error;
    return std::filesystem::is_directory(fontDirectory, error);
}

SoftwareGlyphCache* SoftwareUiPainter::Font(const std::string& name, int pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    auto font = SoftwareGlyphCache::Open(fontDirectory_ + "/" + name + ".ttf", pixelSize);
    SoftwareGlyphCache* raw = font.get();
    fonts_.emplace(key, std::move(font));  // a failed open is remembered as null
    return raw;
}

const SoftwarePicture& SoftwareUiPainter::PictureOf(const Image& image, bool onAtlas) {
    Kept& kept = pictures_[image.Id() * 2 + (onAtlas ? 0 : 1)];
    if (kept.revision != image.Revision() + 1) {
        kept.picture =
            onAtlas ? SoftwarePicture::OnAtlas(image) : SoftwarePicture::Repeating(image);
        kept.revision = image.Revision() + 1;  // + 1: a fresh entry never matches
    }
    return kept.picture;
}

size_t SoftwareUiPainter::FirstShown(const UiLayer& layer) {
    // Nothing under the last element that covers the canvas shows (a loading screen over a
    // menu): painting starts there.
    size_t first = 0;
    for (size_t i = 0; i < layer.elements.size(); ++i)
        if (const auto* q = std::get_if<UiQuad>(&layer.elements[i]))
            if (CoversCanvas(*q, layer.canvasSize)) first = i;
    return first;
}

void SoftwareUiPainter::Paint(const UiLayer& layer, Image& target) {
    if (layer.canvasSize.x <= 0.0f || layer.canvasSize.y <= 0.0f || target.Empty()) return;
    const glm::vec2 scale = glm::vec2(target.Width(), target.Height()) / layer.canvasSize;
    const UiPixelRect all{0, 0, target.Width(), target.Height()};
    for (size_t i = FirstShown(layer); i < layer.elements.size(); ++i)
        PaintElement(layer.elements[i], scale, target, all);
    target.MarkChanged();
}

void SoftwareUiPainter::PaintElement(const UiElement& e, glm::vec2 scale, Image& target,
                                     const UiPixelRect& only) {
    const UiPixelRect inside{std::max(only.x0, 0), std::max(only.y0, 0),
                             std::min(only.x1, target.Width()), std::min(only.y1, target.Height())};
    if (const auto* q = std::get_if<UiQuad>(&e))
        PaintQuad(*q, scale, target, inside);
    else if (const auto* t = std::get_if<UiText>(&e))
        PaintText(*t, scale, target, inside);
}

UiPixelRect SoftwareUiPainter::PixelsOf(const UiElement& e, glm::vec2 scale, glm::ivec2 size) {
    const UiPixelRect all{0, 0, size.x, size.y};
    if (const auto* q = std::get_if<UiQuad>(&e))
        return QuadPixels(ShapeOf(*q, scale), Area(all, q->clip, q->clipRect, scale));
    const auto* t = std::get_if<UiText>(&e);
    if (!t || t->text.empty()) return {};
    SoftwareGlyphCache* font = Font(t->font, TextPixelSize(t->fontSize, scale.y));
    if (!font) return {};
    const UiPixelRect area = Area(all, t->clip, t->clipRect, scale);
    UiPixelRect r{area.x1, area.y1, area.x0, area.y0};
    for (const PlacedGlyph& placed : LayOutText(*t, scale, *font)) {
        const FontFace::Glyph& g = font->Get(placed.codepoint);
        if (g.coverage.empty()) continue;
        r.x0 = std::min(r.x0, std::max(area.x0, placed.x));
        r.y0 = std::min(r.y0, std::max(area.y0, placed.y));
        r.x1 = std::max(r.x1, std::min(area.x1, placed.x + g.width));
        r.y1 = std::max(r.y1, std::min(area.y1, placed.y + g.height));
    }
    return r;
}

void SoftwareUiPainter::PaintQuad(const UiQuad& q, glm::vec2 scale, Image& target,
                                  const UiPixelRect& only) {
    if (q.rect.width <= 0.0f || q.rect.height <= 0.0f || q.color.a <= 0.0f) return;
    if (q.renderTarget > 0) return;  // a camera's picture: none before GL draws it
    const SoftwarePicture* picture = nullptr;
    glm::vec4 place{0.0f};
    float lod = 0.0f;
    if (q.image || !q.textureName.empty()) {
        const std::shared_ptr<const Image> image = QuadPicture(q);
        if (!image || image->Empty()) return;
        picture = &PictureOf(*image, InUnitSquare(q.uvRect));
        place = picture->Place();
        lod = QuadLod(glm::vec2(place.z, place.w) * glm::vec2(q.uvRect.z, q.uvRect.w),
                      glm::vec2(q.rect.width * scale.x, q.rect.height * scale.y));
    }

    const UiQuadShape shape = ShapeOf(q, scale);
    const glm::vec2 c0 = shape.corners[0].position;
    const glm::vec2 ex = shape.corners[1].position - c0, ey = shape.corners[3].position - c0;
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::abs(det) < 1e-6f) return;
    const bool upright = ex.y == 0.0f && ey.x == 0.0f;
    const UiPixelRect box = QuadPixels(shape, Area(only, q.clip, q.clipRect, scale));
    const int x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
    if (x0 >= x1 || y0 >= y1) return;

    // The quad's own coordinates (s along the top edge, t down the left edge, both 0..1) change
    // by these amounts per pixel right and down.
    const glm::vec2 ds(ey.y / det, -ex.y / det), dt(-ey.x / det, ex.x / det);
    const glm::vec2 uv0 = shape.corners[0].uv, uvS = shape.corners[1].uv - uv0,
                    uvT = shape.corners[3].uv - uv0;
    const glm::vec2 l0 = shape.corners[0].local, lS = shape.corners[1].local - l0,
                    lT = shape.corners[3].local - l0;
    const bool rounded = shape.radius > 0.0f;
    const glm::vec4 color = q.color;
    const int width = target.Width();
    uint8_t* pixels = target.Data();

    // The common case, a plain upright opaque rectangle: filled, not blended.
    if (!picture && !rounded && upright && color.a >= 1.0f) {
        const uint8_t fill[4] = {Unit(color.r), Unit(color.g), Unit(color.b), 255};
        for (int y = y0; y < y1; ++y) {
            uint8_t* d = pixels + (static_cast<size_t>(y) * width + x0) * 4;
            for (int x = x0; x < x1; ++x, d += 4) std::memcpy(d, fill, 4);
        }
        return;
    }

    for (int y = y0; y < y1; ++y) {
        // Worked out for each pixel from its own centre, not stepped along the row: a pixel
        // then comes out the same whichever column a (clipped) repaint starts at.
        const float py = float(y) + 0.5f - c0.y;
        const float sRow = py * dt.x, tRow = py * dt.y;
        uint8_t* d = pixels + (static_cast<size_t>(y) * width + x0) * 4;
        for (int x = x0; x < x1; ++x, d += 4) {
            const float px = float(x) + 0.5f - c0.x;
            const float s = sRow + px * ds.x, t = tRow + px * ds.y;
            if (!upright && (s < 0.0f || s >= 1.0f || t <= 0.0f || t > 1.0f)) continue;
            glm::vec4 c = color;
            if (picture) {
                const glm::vec2 uv = uv0 + uvS * s + uvT * t;
                c *= picture->Sample(glm::vec2(place.x, place.y) + uv * glm::vec2(place.z, place.w),
                                     lod);
            }
            if (rounded)
                c.a *= RoundedCornerCoverage(l0 + lS * s + lT * t, shape.half, shape.radius);
            if (c.a <= 0.0f) continue;
            Blend(d, c);
        }
    }
}

void SoftwareUiPainter::PaintText(const UiText& t, glm::vec2 scale, Image& target,
                                  const UiPixelRect& only) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    SoftwareGlyphCache* font = Font(t.font, TextPixelSize(t.fontSize, scale.y));
    if (!font) return;
    const UiPixelRect area = Area(only, t.clip, t.clipRect, scale);
    const int width = target.Width();
    uint8_t* pixels = target.Data();
    // Glyphs are drawn texel for pixel: each pixel takes its glyph texel's coverage as alpha.
    for (const PlacedGlyph& placed : LayOutText(t, scale, *font)) {
        const FontFace::Glyph& g = font->Get(placed.codepoint);
        if (g.coverage.empty()) continue;
        const int gx0 = std::max(area.x0, placed.x), gx1 = std::min(area.x1, placed.x + g.width);
        const int gy0 = std::max(area.y0, placed.y), gy1 = std::min(area.y1, placed.y + g.height);
        for (int y = gy0; y < gy1; ++y) {
            const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - placed.y) * g.width;
            uint8_t* d = pixels + (static_cast<size_t>(y) * width + gx0) * 4;
            for (int x = gx0; x < gx1; ++x, d += 4) {
                const uint8_t k = cov[x - placed.x];
                if (!k) continue;
                Blend(d, glm::vec4(t.color.r, t.color.g, t.color.b, t.color.a * (k / 255.0f)));
            }
        }
    }
}

}  // namespace engine
