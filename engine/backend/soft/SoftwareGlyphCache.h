#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backend/font/FontFace.h"
#include "engine/render/TextLayout.h"

namespace engine {

// One font at one pixel size for the CPU painter: glyph coverage rasterised on first need and
// kept, as the GL glyph atlas keeps it on its pages.
class SoftwareGlyphCache : public GlyphMetrics {
public:
    static std::unique_ptr<SoftwareGlyphCache> Open(const std::string& path, int pixelSize);

    const FontFace::Glyph& Get(uint32_t codepoint);
    int Advance(uint32_t codepoint) override { return Get(codepoint).advance; }
    int Kerning(uint32_t previous, uint32_t codepoint) override {
        return face_->Kerning(previous, codepoint);
    }
    int LineHeight() const override { return face_->LineHeight(); }

private:
    SoftwareGlyphCache() = default;
    std::unique_ptr<FontFace> face_;
    std::unordered_map<uint32_t, FontFace::Glyph> glyphs_;
};

}  // namespace engine
