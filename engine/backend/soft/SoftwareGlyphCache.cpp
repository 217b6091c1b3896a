/*
 * Opens a font face at one pixel size and rasterises a glyph when it is first asked for, serving
 * later requests from the map.
 */
#include "engine/backend/soft/SoftwareGlyphCache.h"

namespace engine {

std::unique_ptr<SoftwareGlyphCache> SoftwareGlyphCache::Open(const std::string& path,
                                                             int pixelSize) {
    auto face = FontFace::Open(path, pixelSize);
    if (!face) return nullptr;
    std::unique_ptr<SoftwareGlyphCache> cache(new SoftwareGlyphCache());
    cache->face_ = std::move(face);
    return cache;
}

const FontFace::Glyph& SoftwareGlyphCache::Get(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    // References into an unordered_map survive later insertions, so a returned glyph stays valid
    // for the cache's life.
    return glyphs_.emplace(codepoint, face_->Rasterise(codepoint)).first->second;
}

}  // namespace engine
