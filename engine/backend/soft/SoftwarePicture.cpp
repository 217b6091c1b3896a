#include "engine/backend/soft/SoftwarePicture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/UiPictureCell.h"

namespace engine {

namespace {
int Wrap(int i, int n) {
    const int m = i % n;
    return m < 0 ? m + n : m;
}

glm::vec4 Texel(const MipLevel& level, int x, int y) {
    const uint8_t* p = level.rgba.data() + (static_cast<size_t>(y) * level.width + x) * 4;
    return glm::vec4(p[0], p[1], p[2], p[3]) * (1.0f / 255.0f);
}
}  // namespace

SoftwarePicture SoftwarePicture::OnAtlas(const Image& image) {
    // The very cell the atlas uploads: whole 8-texel blocks, the picture padded with its edges,
    // so every level below is made from the same texels.
    constexpr int kPad = kUiPicturePad;
    SoftwarePicture p;
    const int w = UiPictureCellSide(image.Width()), h = UiPictureCellSide(image.Height());
    p.levels_.push_back(PadWithEdges(image.Data(), image.Width(), image.Height(), kPad, w, h));
    for (int i = 1; i < kUiPictureLevels; ++i) {
        const MipLevel& above = p.levels_.back();
        p.levels_.push_back(HalfSize(above.rgba.data(), above.width, above.height));
    }
    p.place_ = {float(kPad), float(kPad), float(image.Width()), float(image.Height())};
    return p;
}

SoftwarePicture SoftwarePicture::Repeating(const Image& image) {
    SoftwarePicture p;
    p.repeat_ = true;
    MipLevel top{image.Width(), image.Height(),
                 std::vector<uint8_t>(image.Data(), image.Data() + image.ByteSize())};
    p.levels_.push_back(std::move(top));
    while (p.levels_.back().width > 1 || p.levels_.back().height > 1) {
        const MipLevel& above = p.levels_.back();
        p.levels_.push_back(HalfSize(above.rgba.data(), above.width, above.height));
    }
    p.place_ = {0.0f, 0.0f, float(image.Width()), float(image.Height())};
    return p;
}

glm::vec4 SoftwarePicture::Bilinear(const MipLevel& level, glm::vec2 u) const {
    const float x = u.x * level.width - 0.5f, y = u.y * level.height - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float ax = x - fx, ay = y - fy;
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy), x1 = x0 + 1, y1 = y0 + 1;
    if (repeat_) {
        x0 = Wrap(x0, level.width), x1 = Wrap(x1, level.width);
        y0 = Wrap(y0, level.height), y1 = Wrap(y1, level.height);
    } else {
        x0 = std::clamp(x0, 0, level.width - 1), x1 = std::clamp(x1, 0, level.width - 1);
        y0 = std::clamp(y0, 0, level.height - 1), y1 = std::clamp(y1, 0, level.height - 1);
    }
    const glm::vec4 top = Texel(level, x0, y0) * (1.0f - ax) + Texel(level, x1, y0) * ax;
    const glm::vec4 bottom = Texel(level, x0, y1) * (1.0f - ax) + Texel(level, x1, y1) * ax;
    return top * (1.0f - ay) + bottom * ay;
}

glm::vec4 SoftwarePicture::Sample(glm::vec2 texel, float lod) const {
    const MipLevel& base = levels_[0];
    const glm::vec2 u = texel / glm::vec2(float(base.width), float(base.height));
    if (lod <= 0.0f) {
        if (repeat_) return Bilinear(base, u);
        const int x = std::clamp(static_cast<int>(std::floor(texel.x)), 0, base.width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(texel.y)), 0, base.height - 1);
        return Texel(base, x, y);
    }
    const int last = static_cast<int>(levels_.size()) - 1;
    if (lod >= float(last)) return Bilinear(levels_[last], u);
    const int d = static_cast<int>(lod);
    const float t = lod - float(d);
    const glm::vec4 near = Bilinear(levels_[d], u);
    // A share under half a step of 8 bits cannot change the stored pixel.
    if (t < 0.5f / 255.0f) return near;
    return near * (1.0f - t) + Bilinear(levels_[d + 1], u) * t;
}

}  // namespace engine
