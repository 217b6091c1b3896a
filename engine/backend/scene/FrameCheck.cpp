/*
 * Measures a picture in one pass over its pixels, counting distinct colours and summing brightness
 * and its square for the mean and spread.
 */
#include "engine/backend/scene/FrameCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace engine {

FrameCheck FrameCheck::Of(const Image& image) {
    FrameCheck c;
    // An empty image keeps the zero defaults, which looksBlank reports as blank, and never reaches
    // the divisions by n.
    if (image.Empty()) return c;
    std::unordered_set<uint32_t> colors;
    double sum = 0.0, sumSq = 0.0;
    const uint8_t* p = image.Data();
    const size_t n = static_cast<size_t>(image.Width()) * image.Height();
    for (size_t i = 0; i < n; ++i, p += 4) {
        colors.insert(p[0] | (p[1] << 8) | (p[2] << 16));
        const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        sum += l;
        sumSq += l * l;
    }
    c.distinctColors = colors.size();
    c.meanLuma = sum / static_cast<double>(n);
    // Rounding can leave a flat picture's variance just below zero; without the clamp the root
    // would be NaN, which compares false against kMinStdDev.
    c.lumaStdDev =
        std::sqrt(std::max(0.0, sumSq / static_cast<double>(n) - c.meanLuma * c.meanLuma));
    return c;
}

std::string FrameCheck::Describe() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%zu colours, mean %.1f, spread %.1f", distinctColors, meanLuma,
                  lumaStdDev);
    return buf;
}

}  // namespace engine
