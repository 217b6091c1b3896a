#include "engine/backend/gl/GlUiAtlas.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/MipChain.h"

namespace engine {

namespace {
constexpr int kBlock = AtlasPacker::kRowAlign;  // a picture's cell is whole blocks
static_assert(kBlock >> (GlUiAtlas::kMipLevels - 1) >= 1, "a block must survive every level");

int PowerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Transparent white: a glyph's edge filtered against it keeps its colour, only fading.
std::vector<uint8_t> Clear(int width, int height) {
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 3; i < texels.size(); i += 4) texels[i] = 0;
    return texels;
}
}  // namespace

GlUiAtlas::~GlUiAtlas() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
}

int64_t GlUiAtlas::Texels() const {
    int64_t n = 0;
    for (const Page& p : pages_)
        if (p.texture) n += int64_t(p.packer.Width()) * p.packer.Height();
    return n;
}

GLuint GlUiAtlas::FirstTexture() {
    if (pages_.empty()) NewPage(kStartSize, kMaxSize, true);
    return pages_[0].texture;
}

void GlUiAtlas::Specify(Page& page, int width, int height) const {
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t> clear = Clear(width, height);
    for (int level = 0; level < kMipLevels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width >> level, height >> level, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, clear.data());
    // The same on every page (see the class comment); clamped, so a picture at the page's
    // edge does not filter in the opposite edge. Magnified nearest: what is drawn at level 0
    // or closer is plain colour and glyphs, texel for pixel, where nearest gives the very
    // pixels linear would for a quarter of the fetches (enlarged pictures are sampled just
    // above level 0, so still filtered).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

int GlUiAtlas::NewPage(int startSize, int maxSize, bool shared) {
    Page page{0, AtlasPacker(startSize, maxSize), shared};
    glGenTextures(1, &page.texture);
    Specify(page, startSize, startSize);
    if (page.shared) {
        // The white block: whole blocks, so every mip level of it is white too.
        const auto white = page.packer.Insert(kBlock, kBlock, kBlock);
        const std::vector<uint8_t> texels(kBlock * kBlock * 4, 255);
        for (int level = 0; level < kMipLevels && white; ++level)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, kBlock >> level, kBlock >> level, GL_RGBA,
                            GL_UNSIGNED_BYTE, texels.data());
    }
    // A big picture's own page, once given back, leaves its slot free: regions name pages by
    // index, so the slot is taken again rather than the list growing with every such picture.
    for (size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i].shared && !pages_[i].texture) {
            pages_[i] = std::move(page);
            return static_cast<int>(i);
        }
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size()) - 1;
}

int GlUiAtlas::PageCount() const {
    int n = 0;
    for (const Page& p : pages_) n += p.texture ? 1 : 0;
    return n;
}

void GlUiAtlas::Grow(Page& page, int oldWidth, int oldHeight) {
    // What the page holds is read back once, to put into the bigger page at the same texels
    // (so regions stay valid); no copy is kept on our side.
    std::vector<std::vector<uint8_t>> levels(kMipLevels);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int level = 0; level < kMipLevels; ++level) {
        levels[level].resize(static_cast<size_t>(oldWidth >> level) * (oldHeight >> level) * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].data());
    }
    Specify(page, page.packer.Width(), page.packer.Height());
    for (int level = 0; level < kMipLevels; ++level)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, oldWidth >> level, oldHeight >> level, GL_RGBA,
                        GL_UNSIGNED_BYTE, levels[level].data());
}

std::optional<AtlasPacker::Cell> GlUiAtlas::Allocate(int width, int height, int align,
                                                     int* pageIndex) {
    FirstTexture();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (!p.shared || !p.texture) continue;
        const int w = p.packer.Width(), h = p.packer.Height();
        if (auto cell = p.packer.Insert(width, height, align)) {
            if (p.packer.Width() != w || p.packer.Height() != h) Grow(p, w, h);
            *pageIndex = static_cast<int>(i);
            return cell;
        }
    }
    if (width <= kMaxSize && height <= kMaxSize) {
        const int i = NewPage(kStartSize, kMaxSize, true);
        Page& p = pages_[static_cast<size_t>(i)];
        const int w = p.packer.Width(), h = p.packer.Height();
        auto cell = p.packer.Insert(width, height, align);
        if (cell && (p.packer.Width() != w || p.packer.Height() != h)) Grow(p, w, h);
        *pageIndex = i;
        return cell;
    }
    // Bigger than a shared page: a page of its own, as small as holds it.
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    const int size = PowerOfTwoAtLeast(std::max(width, height));
    if (size > most) return std::nullopt;
    const int i = NewPage(size, size, false);
    *pageIndex = i;
    return pages_[static_cast<size_t>(i)].packer.Insert(width, height, align);
}

void GlUiAtlas::UploadPicture(const Image& image, int page, const AtlasPacker::Cell& cell) {
    // The cell: the picture with its edge texels copied outwards to the cell's border.
    MipLevel level =
        PadWithEdges(image.Data(), image.Width(), image.Height(), kPad, cell.width, cell.height);
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(page)].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < kMipLevels; ++i) {
        if (i > 0) level = HalfSize(level.rgba.data(), level.width, level.height);
        glTexSubImage2D(GL_TEXTURE_2D, i, cell.x >> i, cell.y >> i, level.width, level.height,
                        GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    }
}

std::optional<GlUiAtlas::Region> GlUiAtlas::Picture(const Image& image, uint64_t frame) {
    if (image.Empty()) return std::nullopt;
    auto it = pictures_.find(image.Id());
    if (it != pictures_.end() && it->second.revision != image.Revision()) {
        const Region& r = it->second.region;
        if (r.width == image.Width() && r.height == image.Height()) {
            UploadPicture(image, r.page, it->second.cell);  // same size: same place
            it->second.revision = image.Revision();
        } else {
            Release(it->second);
            pictures_.erase(it);
            it = pictures_.end();
        }
    }
    if (it == pictures_.end()) {
        const int cw = UiPictureCellSide(image.Width());
        const int ch = UiPictureCellSide(image.Height());
        int page = 0;
        const auto cell = Allocate(cw, ch, kBlock, &page);
        if (!cell) return std::nullopt;
        UploadPicture(image, page, *cell);
        if (pages_[static_cast<size_t>(page)].shared)
            pictureTexels_ += int64_t(cell->width) * cell->height;
        Entry e;
        e.cell = *cell;
        e.region = {page, cell->x + kPad, cell->y + kPad, image.Width(), image.Height()};
        e.revision = image.Revision();
        it = pictures_.emplace(image.Id(), e).first;
    }
    it->second.lastUsed = frame;
    return it->second.region;
}

std::optional<GlUiAtlas::Region> GlUiAtlas::AddCoverage(int width, int height,
                                                        const uint8_t* coverage) {
    if (width <= 0 || height <= 0) return std::nullopt;
    int page = 0;
    // One texel of gap keeps a neighbour out of the glyph's filtered edge.
    const auto cell = Allocate(width + 1, height + 1, 1, &page);
    if (!cell) return std::nullopt;
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        texels[i * 4 + 3] = coverage[i];
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(page)].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, cell->x, cell->y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    texels.data());
    return Region{page, cell->x, cell->y, width, height};
}

bool GlUiAtlas::HasWhite(GLuint texture) const {
    for (const Page& p : pages_)
        if (p.texture == texture) return p.shared;
    return false;
}

void GlUiAtlas::Release(Entry& e) {
    Page& p = pages_[static_cast<size_t>(e.region.page)];
    if (p.shared) {
        p.packer.Free(e.cell);
        pictureTexels_ -= int64_t(e.cell.width) * e.cell.height;
    } else if (p.texture) {
        glDeleteTextures(1, &p.texture);  // the page held only this picture
        p.texture = 0;
    }
}

void GlUiAtlas::Evict(uint64_t frame, uint64_t keepFrames) {
    const size_t before = pictures_.size();
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.lastUsed + keepFrames < frame) {
            Release(it->second);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    // Only when a picture just went: glyphs alone never start the pages again, or text that
    // needs more than a first page would be placed anew every frame.
    if (pictures_.size() == before || !WorthStartingAgain()) return;
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    pages_.clear();
    pictures_.clear();
    pictureTexels_ = 0;
    ++generation_;
}

bool GlUiAtlas::WorthStartingAgain() const {
    // A picture's own page would be uploaded again whole: not worth it while one is drawn.
    int64_t shared = 0;
    for (const Page& p : pages_) {
        if (!p.shared && p.texture) return false;
        if (p.shared && p.texture) shared += int64_t(p.packer.Width()) * p.packer.Height();
    }
    // The pictures left in a quarter of a first page: shelves leave gaps, and the glyphs still
    // drawn come back beside them (those no longer drawn, the menu's sizes, do not).
    constexpr int64_t kFirst = int64_t(kStartSize) * kStartSize;
    return shared > kFirst && pictureTexels_ * 4 <= kFirst;
}

}  // namespace engine
