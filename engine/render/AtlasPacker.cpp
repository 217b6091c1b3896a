#include "engine/render/AtlasPacker.h"

#include <algorithm>

namespace engine {

namespace {
int RoundUp(int v, int step) { return (v + step - 1) / step * step; }
}  // namespace

AtlasPacker::AtlasPacker(int startSize, int maxSize)
    : width_(startSize), height_(startSize), maxSize_(std::max(startSize, maxSize)) {}

std::optional<AtlasPacker::Cell> AtlasPacker::Insert(int width, int height, int align) {
    if (width <= 0 || height <= 0 || width > maxSize_ || height > maxSize_) return std::nullopt;
    align = std::max(1, align);
    // A returned cell first: the smallest that holds this one, so big holes stay for big cells.
    auto best = free_.end();
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        if (it->width < width || it->height < height || it->x % align != 0) continue;
        if (best == free_.end() || it->width * it->height < best->width * best->height) best = it;
    }
    if (best != free_.end()) {
        Cell c = *best;
        free_.erase(best);
        return c;
    }
    for (;;) {
        if (auto c = Place(width, height, align)) return c;
        if (height_ >= maxSize_) return std::nullopt;
        // Shelves keep their place: a wider page lengthens each, a taller one adds room below.
        if (width_ == height_)
            width_ *= 2;
        else
            height_ *= 2;
    }
}

std::optional<AtlasPacker::Cell> AtlasPacker::Place(int width, int height, int align) {
    // The lowest shelf it fits in without wasting more than half the shelf's height.
    Shelf* pick = nullptr;
    for (Shelf& s : shelves_) {
        const int x = RoundUp(s.used, align);
        if (height > s.height || x + width > width_ || height * 2 < s.height) continue;
        if (!pick || s.height < pick->height) pick = &s;
    }
    if (!pick) {
        const int h = RoundUp(height, kRowAlign);
        if (top_ + h > height_ || width > width_) return std::nullopt;
        shelves_.push_back({top_, h, 0});
        top_ += h;
        pick = &shelves_.back();
    }
    const int x = RoundUp(pick->used, align);
    pick->used = x + width;
    return Cell{x, pick->y, width, height};
}

void AtlasPacker::Free(const Cell& cell) { free_.push_back(cell); }

}  // namespace engine
