#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backend/font/FontFace.h"
#include "engine/render/TextLayout.h"

namespace engine {

class GlUiAtlas;

// One TTF font at one pixel size, rasterised glyph by glyph onto the UI's shared pages as
// glyphs are first needed, so a font takes only the room its glyphs need. Text drawn at the
// size it was rasterised at stays crisp.
class GlFontAtlas : public GlyphMetrics {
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
    GlFontAtlas(const GlFontAtlas&) = delete;
    GlFontAtlas& operator=(const GlFontAtlas&) = delete;

    const Glyph& GetGlyph(uint32_t codepoint);
    int Advance(uint32_t codepoint) override { return GetGlyph(codepoint).advance; }
    int Kerning(uint32_t previous, uint32_t codepoint) override {
        return face_->Kerning(previous, codepoint);
    }
    int LineHeight() const override { return face_->LineHeight(); }
    int PixelSize() const { return face_->PixelSize(); }

private:
    GlFontAtlas() = default;
    Glyph Rasterise(uint32_t codepoint);

    std::unique_ptr<FontFace> face_;
    GlUiAtlas* pages_ = nullptr;
    bool fullWarned_ = false;
    uint64_t generation_ = 0;  // of the pages the glyphs below were placed on
    std::unordered_map<uint32_t, Glyph> glyphs_;
};

}  // namespace engine
