/*
 * Turns UTF-8 text into glyph cells on output pixels, and measures unwrapped text. Layout decodes
 * the bytes, cuts the code points into lines kept as index ranges with widths, then walks those
 * ranges again to place the glyphs. Both passes add kerning before the advance and start each line
 * without it, so the widths used for alignment match the pen's path. The metrics must belong to
 * the output's pixel size, because the box is scaled here and they are not.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = static_cast<uint8_t>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Catches a sequence cut off by the end of the string, which the loop below would
        // otherwise read past.
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for E2 82 AC the mask is 0x0F, leaving 2, and the
        // two continuation bytes make it 0x20AC.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A bad sequence skips only its lead byte, so what follows is still decoded: C3 41 gives
        // U+FFFD, then 'A'.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

int TextPixelSize(float fontSize, float scaleY) {
    return std::clamp(static_cast<int>(std::lround(fontSize * scaleY)), 4, 400);
}

std::vector<PlacedGlyph> LayOutText(const UiText& t, glm::vec2 scale, GlyphMetrics& font) {
    std::vector<PlacedGlyph> placed;
    if (t.text.empty()) return placed;
    const std::vector<uint32_t> text = DecodeUtf8(t.text);
    const float boxX = t.box.x * scale.x, boxY = t.box.y * scale.y;
    const float boxW = t.box.width * scale.x, boxH = t.box.height * scale.y;

    auto advanceOf = [&](uint32_t prev, uint32_t cp) {
        return (prev ? font.Kerning(prev, cp) : 0) + font.Advance(cp);
    };
    struct Line {
        size_t begin, end;
        int width;
    };
    std::vector<Line> lines;
    size_t lineStart = 0;
    int lineWidth = 0;
    size_t lastSpace = SIZE_MAX;
    int widthAtSpace = 0;
    uint32_t prev = 0;
    // Runs one step past the last code point so that the final line is closed by the same branch
    // as a '\n'.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back({lineStart, i, lineWidth});
            lineStart = i + 1;
            lineWidth = 0;
            lastSpace = SIZE_MAX;
            prev = 0;
            continue;
        }
        const uint32_t cp = text[i];
        const int adv = advanceOf(prev, cp);
        if (cp == ' ') {
            lastSpace = i;
            // The width before the space, so a line broken here is aligned without its trailing
            // space.
            widthAtSpace = lineWidth;
        }
        // A space never starts a wrap, and a word with no space before it on its line runs over
        // the box instead of being split.
        if (t.wrap && boxW > 0.0f && lineWidth + adv > boxW && cp != ' ' && lastSpace != SIZE_MAX &&
            lastSpace >= lineStart) {
            lines.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            // Re-measure the carried-over part of the word.
            lineWidth = 0;
            prev = 0;
            for (size_t k = lineStart; k < i; ++k) {
                lineWidth += advanceOf(prev, text[k]);
                prev = text[k];
            }
            lastSpace = SIZE_MAX;
        }
        // Computed afresh rather than taken from adv, since a wrap may have changed prev.
        lineWidth += advanceOf(prev, cp);
        prev = cp;
    }

    const int lineHeight = font.LineHeight();
    const float lineStep = std::round(lineHeight * t.lineSpacing);
    // The last line counts without extra spacing: three lines of height 40 at spacing 1.5 give 2 *
    // 60 + 40 = 160. The early return for empty text ensures at least one line here.
    const float total = lineStep * static_cast<float>(lines.size() - 1) + lineHeight;
    float y = boxY;
    if (t.valign == TextVAlign::Middle) y = boxY + (boxH - total) * 0.5f;
    if (t.valign == TextVAlign::Bottom) y = boxY + boxH - total;
    y = std::round(y);
    for (const Line& line : lines) {
        float x = boxX;
        if (t.align == TextAlign::Center) x = boxX + (boxW - line.width) * 0.5f;
        if (t.align == TextAlign::Right) x = boxX + boxW - line.width;
        int pen = static_cast<int>(std::lround(x));
        uint32_t p = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t cp = text[i];
            if (p) pen += font.Kerning(p, cp);
            placed.push_back({cp, pen, static_cast<int>(y)});
            pen += font.Advance(cp);
            p = cp;
        }
        y += lineStep;
    }
    return placed;
}

glm::vec2 MeasureText(const std::string& text, GlyphMetrics& font) {
    int width = 0, best = 0, lines = 1;
    uint32_t prev = 0;
    for (uint32_t cp : DecodeUtf8(text)) {
        if (cp == '\n') {
            best = std::max(best, width);
            width = 0;
            ++lines;
            prev = 0;
            continue;
        }
        if (prev) width += font.Kerning(prev, cp);
        width += font.Advance(cp);
        prev = cp;
    }
    // The last line has no '\n' to record its width, hence the final max; empty text measures one
    // line high.
    return {static_cast<float>(std::max(best, width)),
            static_cast<float>(lines * font.LineHeight())};
}

}  // namespace engine
