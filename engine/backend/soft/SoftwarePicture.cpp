#include "engine/backend/soft/SoftwarePicture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/UiPictureCell.h"

namespace engine {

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

}  // namespace engine
