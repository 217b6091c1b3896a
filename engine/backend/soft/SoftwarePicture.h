#pragma once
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
    glm::vec4 Sample(glm::vec2 texel, float lod) const;

private:
    glm::vec4 Bilinear(const MipLevel& level, glm::vec2 u) const;
    std::vector<MipLevel> levels_;
    glm::vec4 place_{0.0f};
    bool repeat_ = false;
};

}  // namespace engine
