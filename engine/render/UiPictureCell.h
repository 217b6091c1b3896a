#pragma once
#include "engine/render/AtlasPacker.h"

namespace engine {

// How a UI picture is kept for sampling, by the GL atlas and the CPU painter alike: in a cell of
// whole 8-texel blocks, padded with copies of its edge texels, with a few mip levels made from
// the cell (so a level never mixes in what lies beside it, and both make the same levels).
constexpr int kUiPicturePad = 4;     // edge copies around a picture, texels
constexpr int kUiPictureLevels = 4;  // levels 0..3: pictures drawn down to an eighth

// A cell's side for a picture's side.
constexpr int UiPictureCellSide(int side) {
    constexpr int block = AtlasPacker::kRowAlign;
    return (side + 2 * kUiPicturePad + block - 1) / block * block;
}

}  // namespace engine
