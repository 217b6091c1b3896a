#include "engine/backend/gl/GlFontAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {

std::unique_ptr<GlFontAtlas> GlFontAtlas::Open(const std::string& path, int pixelSize) {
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
    glGenTextures(1, &atlas->texture_);
    glBindTexture(GL_TEXTURE_2D, atlas->texture_);
    std::vector<uint8_t> zero(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 zero.data());
    // Glyphs are drawn at whole pixels and their own size, so nearest gives the very pixels
    // linear would, for a quarter of the fetches on a software rasteriser.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return atlas;
}

GlFontAtlas::~GlFontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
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
    if (penX_ + s->w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + s->h + 1 > kAtlasSize) {
        if (!fullWarned_)
            std::fprintf(stderr, "FONT: atlas full at %d px; some glyphs will be missing\n",
                         pixelSize_);
        fullWarned_ = true;
        SDL_FreeSurface(s);
        return g;
    }
    std::vector<uint8_t> coverage(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) coverage[y * s->w + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(s);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE,
                    coverage.data());
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    g.u0 = penX_ * inv;
    g.v0 = penY_ * inv;
    g.u1 = (penX_ + s->w) * inv;
    g.v1 = (penY_ + s->h) * inv;
    g.width = s->w;
    g.height = s->h;
    g.inAtlas = true;
    penX_ += s->w + 1;
    rowHeight_ = std::max(rowHeight_, s->h);
    SDL_FreeSurface(s);
    return g;
}

}  // namespace engine
