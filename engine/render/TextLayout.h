#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/UiLayer.h"

namespace engine {

// What laying text out needs to know of a font at one pixel size. The GL renderer's glyph atlas
// and the CPU painter's glyph cache both answer it, so both break and place text the same way.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    // Pixels the pen moves after the glyph.
    virtual int Advance(uint32_t codepoint) = 0;
    // Extra advance between two glyphs, pixels (usually zero or negative).
    virtual int Kerning(uint32_t previous, uint32_t codepoint) = 0;
    // Height of a line and of each glyph's cell, pixels; the cell's top is the line's top.
    virtual int LineHeight() const = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD so bad text shows, rather than vanishes.
std::vector<uint32_t> DecodeUtf8(const std::string& s);

// The pixel size a text is rasterised at on an output `scaleY` times the canvas.
int TextPixelSize(float fontSize, float scaleY);

// A glyph's cell placed on the output: top-left corner in output pixels.
struct PlacedGlyph {
    uint32_t codepoint;
    int x, y;
};

// Lays `text` out in its box on an output `scale` times the canvas: hard breaks, then greedy
// word wrap at spaces inside the box width; lines aligned in the box, the block aligned
// vertically, pens on whole pixels. Spaces are placed too (they have no picture).
std::vector<PlacedGlyph> LayOutText(const UiText& text, glm::vec2 scale, GlyphMetrics& font);

// Width and height of `text` in pixels, without wrapping.
glm::vec2 MeasureText(const std::string& text, GlyphMetrics& font);

}  // namespace engine
