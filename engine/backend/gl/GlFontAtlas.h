#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlUiAtlas;

// One TTF font at one pixel size, rasterised by SDL2_ttf glyph by glyph onto the UI's shared
// pages as glyphs are first needed, so a font takes only the room its glyphs need. Text drawn
// at the size it was rasterised at stays crisp.
class GlFontAtlas {
public:
    // Where a glyph sits (page and top-level texels); the cell is line-height tall with the
    // baseline at Ascent.
    struct Glyph {
        int page = 0, x = 0, y = 0;
        int width = 0, height = 0;
        int advance = 0;
        bool inAtlas = false;
    };

    static std::unique_ptr<GlFontAtlas> Open(const std::string& path, int pixelSize,
                                             GlUiAtlas& pages);
    ~GlFontAtlas();
    GlFontAtlas(const GlFontAtlas&) = delete;
    GlFontAtlas& operator=(const GlFontAtlas&) = delete;

    const Glyph& GetGlyph(uint32_t codepoint);
    // Extra advance between two glyphs, pixels (usually zero or negative).
    int Kerning(uint32_t previous, uint32_t codepoint) const;
    int LineHeight() const { return lineHeight_; }
    int PixelSize() const { return pixelSize_; }

private:
    GlFontAtlas() = default;
    Glyph Rasterise(uint32_t codepoint);

    TTF_Font* font_ = nullptr;
    GlUiAtlas* pages_ = nullptr;
    int pixelSize_ = 0;
    int lineHeight_ = 0;
    bool fullWarned_ = false;
    std::unordered_map<uint32_t, Glyph> glyphs_;
};

}  // namespace engine
