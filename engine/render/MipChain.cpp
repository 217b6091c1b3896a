/*
 * Builds smaller and padded copies of RGBA8 pictures on the CPU, reading tightly packed rows and
 * returning each result in a MipLevel that owns its pixels.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine {

MipLevel HalfSize(const uint8_t* rgba, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const int y0 = std::min(2 * y, height - 1);
        // The last row of the level takes what is left of the one above (three rows when odd).
        const int y1 = y == out.height - 1 ? height : std::min(2 * y + 2, height);
        // The last column runs to the full width: 5 texels become 2, the first from columns 0-1
        // and the second from 2-4. A side of 1 stays 1 and reads its single texel.
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = x == out.width - 1 ? width : std::min(2 * x + 2, width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = rgba + (static_cast<size_t>(sy) * width + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            uint8_t* d = out.rgba.data() + (static_cast<size_t>(y) * out.width + x) * 4;
            // Adding n / 2 rounds to nearest instead of down: a sum of 10 over 4 texels gives (10
            // + 2) / 4 = 3.
            for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

MipLevel PadWithEdges(const uint8_t* rgba, int pictureWidth, int pictureHeight, int pad, int width,
                      int height) {
    MipLevel cell{width, height, {}};
    cell.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Clamping repeats the edge texels: with pad 2, a 4-wide picture in an 8-wide cell reads
        // columns 0 0 0 1 2 3 3 3. The picture needs at least one texel each way, or the clamp
        // range is inverted.
        const int sy = std::clamp(y - pad, 0, pictureHeight - 1);
        for (int x = 0; x < width; ++x) {
            const int sx = std::clamp(x - pad, 0, pictureWidth - 1);
            const uint8_t* s = rgba + (static_cast<size_t>(sy) * pictureWidth + sx) * 4;
            std::copy(s, s + 4, cell.rgba.data() + (static_cast<size_t>(y) * width + x) * 4);
        }
    }
    return cell;
}

}  // namespace engine
