#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One TTF font at one pixel size, rasterised by SDL2_ttf glyph by glyph into a coverage
// texture as glyphs are first needed. Text drawn at the size it was rasterised at stays crisp.
class GlFontAtlas {
public:
    // Where a glyph sits in the atlas; the cell is line-height tall with the baseline at Ascent.
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;
        int advance = 0;
        bool inAtlas = false;
    };

    static std::unique_ptr<GlFontAtlas> Open(const std::string& path, int pixelSize);
    ~GlFontAtlas();
    GlFontAtlas(const GlFontAtlas&) = delete;
    GlFontAtlas& operator=(const GlFontAtlas&) = delete;

    const Glyph& GetGlyph(uint32_t codepoint);
    // Extra advance between two glyphs, pixels (usually zero or negative).
    int Kerning(uint32_t previous, uint32_t codepoint) const;
    int LineHeight() const { return lineHeight_; }
    int PixelSize() const { return pixelSize_; }
    GLuint Texture() const { return texture_; }

    static constexpr int kAtlasSize = 1024;

private:
    GlFontAtlas() = default;
    Glyph Rasterise(uint32_t codepoint);

    TTF_Font* font_ = nullptr;
    GLuint texture_ = 0;
    int pixelSize_ = 0;
    int lineHeight_ = 0;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    bool fullWarned_ = false;
    std::unordered_map<uint32_t, Glyph> glyphs_;
};

}  // namespace engine
