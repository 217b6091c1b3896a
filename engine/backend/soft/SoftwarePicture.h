#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/MipChain.h"

namespace engine {

// A picture with its mip levels, sampled on the CPU as the GL UI samples it: trilinear at a
// quad's level of detail, either from an atlas-style cell (edge-padded, four levels, clamped)
// or, for a picture repeated across its quad, from a full chain that wraps.
class SoftwarePicture {
public:
    static SoftwarePicture OnAtlas(const Image& image);
    static SoftwarePicture Repeating(const Image& image);

    // Where the picture's 0..1 square lies, in level-0 texels of what is sampled: offset, size.
    glm::vec4 Place() const { return place_; }
    // Straight-alpha RGBA 0..1 at `texel` (level-0 texels) and level of detail `lod` (> 0:
    // minified, blending the two nearest levels; <= 0: level 0, nearest on an atlas cell,
    // bilinear on a repeating picture, as the GL textures filter).
    // (Inline: it runs for every pixel of a picture.)
    inline glm::vec4 Sample(glm::vec2 texel, float lod) const;

private:
    inline glm::vec4 Bilinear(const MipLevel& level, glm::vec2 u) const;
    std::vector<MipLevel> levels_;
    glm::vec4 place_{0.0f};
    bool repeat_ = false;
};

namespace soft_picture {
inline int Wrap(int i, int n) {
    const int m = i % n;
    return m < 0 ? m + n : m;
}

inline glm::vec4 Texel(const MipLevel& level, int x, int y) {
    const uint8_t* p = level.rgba.data() + (static_cast<size_t>(y) * level.width + x) * 4;
    return glm::vec4(p[0], p[1], p[2], p[3]) * (1.0f / 255.0f);
}
}  // namespace soft_picture

inline glm::vec4 SoftwarePicture::Bilinear(const MipLevel& level, glm::vec2 u) const {
    const float x = u.x * level.width - 0.5f, y = u.y * level.height - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float ax = x - fx, ay = y - fy;
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy), x1 = x0 + 1, y1 = y0 + 1;
    if (repeat_) {
        x0 = soft_picture::Wrap(x0, level.width), x1 = soft_picture::Wrap(x1, level.width);
        y0 = soft_picture::Wrap(y0, level.height), y1 = soft_picture::Wrap(y1, level.height);
    } else {
        x0 = std::clamp(x0, 0, level.width - 1), x1 = std::clamp(x1, 0, level.width - 1);
        y0 = std::clamp(y0, 0, level.height - 1), y1 = std::clamp(y1, 0, level.height - 1);
    }
    const glm::vec4 top =
        soft_picture::Texel(level, x0, y0) * (1.0f - ax) + soft_picture::Texel(level, x1, y0) * ax;
    const glm::vec4 bottom =
        soft_picture::Texel(level, x0, y1) * (1.0f - ax) + soft_picture::Texel(level, x1, y1) * ax;
    return top * (1.0f - ay) + bottom * ay;
}

inline glm::vec4 SoftwarePicture::Sample(glm::vec2 texel, float lod) const {
    const MipLevel& base = levels_[0];
    const glm::vec2 u = texel / glm::vec2(float(base.width), float(base.height));
    if (lod <= 0.0f) {
        if (repeat_) return Bilinear(base, u);
        const int x = std::clamp(static_cast<int>(std::floor(texel.x)), 0, base.width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(texel.y)), 0, base.height - 1);
        return soft_picture::Texel(base, x, y);
    }
    const int last = static_cast<int>(levels_.size()) - 1;
    if (lod >= float(last)) return Bilinear(levels_[last], u);
    const int d = static_cast<int>(lod);
    const float t = lod - float(d);
    const glm::vec4 near = Bilinear(levels_[d], u);
    // A share of the next level under one step of 8 bits moves a pixel by less than a step
    // (the share of an enlarged picture's, kEnlargedLod, among them).
    if (t <= 1.0f / 255.0f) return near;
    return near * (1.0f - t) + Bilinear(levels_[d + 1], u) * t;
}

}  // namespace engine
