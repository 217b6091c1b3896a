/*
 * Registers the label's fields by name and estimates the font size that fits a box. The estimate
 * uses average glyph proportions rather than font metrics, so real text can come out somewhat
 * wider or narrower.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"

namespace engine::ui {

ENGINE_REFLECT(Text, Graphic) {
    r.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("fontStyle", &Text::fontStyle)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("bestFit", &Text::bestFit)
        .field("minSize", &Text::minSize)
        .field("maxSize", &Text::maxSize);
}

namespace {
// DejaVu Sans averages a little over half an em per glyph; close enough to pick a size.
constexpr float kGlyphWidth = 0.55f;
constexpr float kLineHeight = 1.17f;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int LongestLine(const std::string& s) {
    int best = 0, cur = 0;
    for (char ch : s) {
        if (ch == '\n')
            best = std::max(best, cur), cur = 0;
        else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++cur;  // count code points
    }
    return std::max(best, cur);
}
}  // namespace

float Text::FittedSize(float boxWidth, float boxHeight) const {
    if (!bestFit || text.empty()) return static_cast<float>(fontSize);
    int chars = 0;
    for (char ch : text) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    // Goes from large to small, so the first size that fits is the largest. minSize is returned
    // untested when nothing above it fits.
    for (int size = maxSize; size > minSize; --size) {
        float glyph = size * kGlyphWidth, line = size * kLineHeight * lineSpacing;
        int lines;
        if (wrap) {
            int perLine = std::max(1, static_cast<int>(boxWidth / glyph));
            // Rounds up: 25 characters at 10 per line take 3 lines. Each line break adds one more.
            lines = (chars + perLine - 1) / perLine +
                    static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        } else {
            // Without wrapping the longest line decides the width: 10 characters at size 40 need
            // 220 pixels.
            if (LongestLine(text) * glyph > boxWidth) continue;
            lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        }
        if (lines * line <= boxHeight) return static_cast<float>(size);
    }
    return static_cast<float>(minSize);
}

}  // namespace engine::ui
