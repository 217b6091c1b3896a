/*
 * Caches glyphs by codepoint: GetGlyph rasterises a missing one through the font face, places its
 * coverage on the shared pages and remembers where it went. A change in the pages' generation
 * empties the cache.
 */
#include "engine/backend/gl/GlFontAtlas.h"

#include <cstdio>

#include "engine/backend/gl/GlUiAtlas.h"

namespace engine {

std::unique_ptr<GlFontAtlas> GlFontAtlas::Open(const std::string& path, int pixelSize,
                                               GlUiAtlas& pages) {
    auto face = FontFace::Open(path, pixelSize);
    if (!face) return nullptr;
    std::unique_ptr<GlFontAtlas> atlas(new GlFontAtlas());
    atlas->face_ = std::move(face);
    atlas->pages_ = &pages;
    return atlas;
}

const GlFontAtlas::Glyph& GlFontAtlas::GetGlyph(uint32_t codepoint) {
    // The pages started again: every glyph is placed anew as it is next drawn.
    if (generation_ != pages_->generation()) {
        glyphs_.clear();
        generation_ = pages_->generation();
        fullWarned_ = false;
    }
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    // Blank and unplaced glyphs are cached too, so one that found no room is not tried again until
    // the generation changes. References to map entries survive rehashing, but not the clear
    // above.
    return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

GlFontAtlas::Glyph GlFontAtlas::Rasterise(uint32_t codepoint) {
    Glyph g;
    const FontFace::Glyph picture = face_->Rasterise(codepoint);
    // Set before the early returns, so a glyph without a picture still moves the text along.
    g.advance = picture.advance;
    if (picture.coverage.empty()) return g;
    const auto region = pages_->AddCoverage(picture.width, picture.height, picture.coverage.data());
    if (!region) {
        if (!fullWarned_)
            std::fprintf(stderr, "FONT: no room for glyphs at %d px; some will be missing\n",
                         face_->PixelSize());
        fullWarned_ = true;
        return g;
    }
    g.page = region->page;
    g.x = region->x;
    g.y = region->y;
    g.width = region->width;
    g.height = region->height;
    g.inAtlas = true;
    return g;
}

}  // namespace engine
