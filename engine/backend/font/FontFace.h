#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One TTF font at one pixel size, through SDL2_ttf: metrics and each glyph's coverage, as the
// GL glyph atlas and the CPU painter both take them (so both show the very same glyphs).
class FontFace {
public:
    // A glyph's picture: a line-height tall cell with the baseline at the font's ascent, one
    // coverage byte per pixel, rows from the top. Empty for blanks and glyphs the font lacks.
    struct Glyph {
        int advance = 0;
        int width = 0, height = 0;
        std::vector<uint8_t> coverage;
    };

    // Starts SDL2_ttf once for the process (it needs no SDL_Init); false, with a line on
    // stderr, when it cannot.
    static bool StartLibrary();
    // Null (and a line on stderr) when the font cannot be opened.
    static std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    Glyph Rasterise(uint32_t codepoint) const;
    // Extra advance between two glyphs, pixels (usually zero or negative).
    int Kerning(uint32_t previous, uint32_t codepoint) const;
    int LineHeight() const { return lineHeight_; }
    int PixelSize() const { return pixelSize_; }

private:
    FontFace() = default;
    TTF_Font* font_ = nullptr;
    int pixelSize_ = 0;
    int lineHeight_ = 0;
};

}  // namespace engine
