#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// One mip level of an RGBA8 picture, made on the CPU. Software GL drivers make mip levels by
// drawing each with a blit shader, and compiling that shader was most of the first frame; a
// box filter here costs well under a millisecond for any texture the game makes.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height texels, top row first, straight alpha
};

// The next level down: half the size (at least 1 texel), each texel the rounded mean of the
// 2x2 block it covers; an odd last row or column folds into the block next to it, so every
// texel of the level above counts.
MipLevel HalfSize(const uint8_t* rgba, int width, int height);

// A `width` x `height` cell holding `rgba` (`pictureWidth` x `pictureHeight`) at (`pad`, `pad`),
// its edge texels copied outwards to the cell's border, so filtering and the levels below never
// pull in what lies beside the cell.
MipLevel PadWithEdges(const uint8_t* rgba, int pictureWidth, int pictureHeight, int pad, int width,
                      int height);

}  // namespace engine
