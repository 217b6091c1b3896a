#pragma once
#include <optional>
#include <vector>

namespace engine {

// Places rectangles on a page in shelves (rows as tall as their tallest cell). The page starts
// square and small and doubles, first in width and then in height, up to a largest square,
// before a cell is refused, so a page is only as big as what it holds. Cells can be given back
// and are reused by cells that fit in them.
class AtlasPacker {
public:
    struct Cell {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // `startSize` and `maxSize` are powers of two, startSize <= maxSize.
    AtlasPacker(int startSize, int maxSize);

    // A free cell of at least `width` x `height` texels whose left edge is a multiple of
    // `align`; shelves start on multiples of `rowAlign` and are a multiple of it tall, so cells
    // aligned to it never share a rowAlign-sized block with another cell. Grows the page when
    // needed; nothing when even the largest page cannot hold it.
    std::optional<Cell> Insert(int width, int height, int align);
    // Gives a cell back for reuse by a later Insert that fits inside it.
    void Free(const Cell& cell);

    int Width() const { return width_; }
    int Height() const { return height_; }
    static constexpr int kRowAlign = 8;

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    std::optional<Cell> Place(int width, int height, int align);

    int width_ = 0, height_ = 0, maxSize_ = 0;
    int top_ = 0;  // where the next shelf starts
    std::vector<Shelf> shelves_;
    std::vector<Cell> free_;
};

}  // namespace engine
