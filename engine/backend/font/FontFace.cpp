#include "engine/backend/font/FontFace.h"

#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Faces open and close one at a time: they share FreeType's library, which is not safe to
// change from two threads at once (the window's loading thread draws text for GL while the
// main thread paints its first frames); glyphs of different faces may be drawn at once.
std::mutex& FaceMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

bool FontFace::StartLibrary() {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    std::fprintf(stderr, "FONT: TTF_Init failed: %s\n", TTF_GetError());
    return false;
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pixelSize) {
    if (!StartLibrary()) return nullptr;
    std::lock_guard lock(FaceMutex());
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        std::fprintf(stderr, "FONT: cannot open %s: %s\n", path.c_str(), TTF_GetError());
        return nullptr;
    }
    // Light hinting keeps stems sharp at small sizes without distorting shapes.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    std::unique_ptr<FontFace> face(new FontFace());
    face->font_ = font;
    face->pixelSize_ = pixelSize;
    face->lineHeight_ = TTF_FontHeight(font);
    return face;
}

FontFace::~FontFace() {
    std::lock_guard lock(FaceMutex());
    if (font_) TTF_CloseFont(font_);
}

int FontFace::Kerning(uint32_t previous, uint32_t codepoint) const {
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, codepoint);
}

FontFace::Glyph FontFace::Rasterise(uint32_t codepoint) const {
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
    g.width = s->w;
    g.height = s->h;
    g.coverage.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) g.coverage[y * s->w + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

}  // namespace engine
