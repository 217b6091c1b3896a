#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/Image.h"
#include "engine/render/UiPictureCell.h"

namespace engine {

// The UI's pictures, glyphs and a white block on a few shared pages, so plain quads, sprites
// and text sample one kind of texture the same way and can share a draw. Every page has the
// same format, filters and mip levels: a software rasteriser then compiles one shader variant
// for the whole UI instead of one per kind of texture.
//
// Pictures are padded with copies of their edge texels and sit on 8-texel blocks of their own,
// so neither bilinear filtering nor the mip levels (made per picture) pull in a neighbour.
class GlUiAtlas {
public:
    // Where something sits on a page, in texels of the top level (row 0 at the top).
    struct Region {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    GlUiAtlas() = default;
    ~GlUiAtlas();
    GlUiAtlas(const GlUiAtlas&) = delete;
    GlUiAtlas& operator=(const GlUiAtlas&) = delete;

    // The picture's place, packed on first use and packed again when it changes; nothing when
    // no page can hold it (the caller draws it from a texture of its own).
    std::optional<Region> Picture(const Image& image, uint64_t frame);
    // A glyph: `coverage` (one byte per texel, rows from the top) stored as white with that
    // alpha. Glyphs stay for the atlas' lifetime.
    std::optional<Region> AddCoverage(int width, int height, const uint8_t* coverage);
    // Gives back the places of pictures not drawn for more than `keepFrames` frames. When what
    // is left would fit a quarter of a first page while the pages hold more than one (a menu's
    // pictures gone, a level's few left), every page goes: what is still drawn comes back on a
    // first-size page as it is next asked for, glyphs too (see generation()), and the glyphs
    // of sizes no longer drawn stay gone.
    void Evict(uint64_t frame, uint64_t keepFrames);
    // Counts the times every page went: a glyph placed before the count changed is gone.
    uint64_t generation() const { return generation_; }

    // Every page holds an opaque white block at texel (0, 0): plain colour samples it there.
    GLuint Texture(int page) const { return pages_[static_cast<size_t>(page)].texture; }
    int PageWidth(int page) const { return pages_[static_cast<size_t>(page)].packer.Width(); }
    int PageHeight(int page) const { return pages_[static_cast<size_t>(page)].packer.Height(); }
    // Pages that hold a texture now.
    int PageCount() const;
    // Pictures on the pages now.
    int pictureCount() const { return static_cast<int>(pictures_.size()); }
    // Texels of texture memory held by all pages (top levels only).
    int64_t Texels() const;
    // Whether `texture` is a shared page (which has the white block).
    bool HasWhite(GLuint texture) const;
    // Page 0, made on first need.
    GLuint FirstTexture();

    static constexpr int kPad = kUiPicturePad;
    static constexpr int kMipLevels = kUiPictureLevels;
    static constexpr int kStartSize = 512, kMaxSize = 1024;

private:
    struct Page {
        GLuint texture = 0;
        AtlasPacker packer;
        bool shared = true;  // false: one big picture's own page
    };
    struct Entry {
        Region region;
        AtlasPacker::Cell cell;
        uint64_t revision = 0;
        uint64_t lastUsed = 0;
    };
    // A cell on some page (a new one when the others are full); its page index in `page`.
    std::optional<AtlasPacker::Cell> Allocate(int width, int height, int align, int* page);
    int NewPage(int startSize, int maxSize, bool shared);
    void Specify(Page& page, int width, int height) const;
    void Grow(Page& page, int oldWidth, int oldHeight);
    void UploadPicture(const Image& image, int page, const AtlasPacker::Cell& cell);
    void Release(Entry& e);
    bool WorthStartingAgain() const;

    std::vector<Page> pages_;
    std::unordered_map<uint64_t, Entry> pictures_;
    int64_t pictureTexels_ = 0;  // cells of pictures on the shared pages
    uint64_t generation_ = 0;
};

}  // namespace engine
