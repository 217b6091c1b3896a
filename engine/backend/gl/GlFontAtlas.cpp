#include "engine/backend/gl/GlFontAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/backend/gl/GlUiAtlas.h"

namespace engine {

std::unique_ptr<GlFontAtlas> GlFontAtlas::Open(const std::string& path, int pixelSize,
                                               GlUiAtlas& pages) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "FONT: TTF_Init failed: %s\n", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        std::fprintf(stderr, "FONT: cannot open %s: %s\n", path.c_str(), TTF_GetError());
        return nullptr;
    }
    // Light hinting keeps stems sharp at small sizes without distorting shapes.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    std::unique_ptr<GlFontAtlas> atlas(new GlFontAtlas());
    atlas->font_ = font;
    atlas->pixelSize_ = pixelSize;
    atlas->lineHeight_ = TTF_FontHeight(font);
    atlas->pages_ = &pages;
    return atlas;
}

GlFontAtlas::~GlFontAtlas() {
    if (font_) TTF_CloseFont(font_);
}

int GlFontAtlas::Kerning(uint32_t previous, uint32_t codepoint) const {
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, codepoint);
}

const GlFontAtlas::Glyph& GlFontAtlas::GetGlyph(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

GlFontAtlas::Glyph GlFontAtlas::Rasterise(uint32_t codepoint) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = advance;
    if (codepoint == ' ' || codepoint == '\t') return g;
    SDL_Surface* src = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
    if (!src) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(src);
    if (!s) return g;
    std::vector<uint8_t> coverage(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) coverage[y * s->w + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(s);
    const auto region = pages_->AddCoverage(s->w, s->h, coverage.data());
    SDL_FreeSurface(s);
    if (!region) {
        if (!fullWarned_)
            std::fprintf(stderr, "FONT: no room for glyphs at %d px; some will be missing\n",
                         pixelSize_);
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
