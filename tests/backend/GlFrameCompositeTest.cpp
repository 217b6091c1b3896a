#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/gl/GlFrameComposite.h"

namespace engine {
namespace {

using Tile = GlFrameComposite::Tile;

// A picture of 40 x 20 pixels: tiles of 16 make columns of 16, 16 and 8 pixels and rows of 16
// and 4, so the short tiles at the right and the top are covered too.
constexpr glm::ivec2 kSize{40, 20};

struct Paint {
    glm::ivec4 rect;  // x, y, w, h from the bottom left
    uint8_t alpha;
};

std::vector<uint8_t> Picture(const std::vector<Paint>& paints) {
    std::vector<uint8_t> alpha(kSize.x * kSize.y, 0);
    for (const Paint& p : paints)
        for (int y = p.rect.y; y < p.rect.y + p.rect.w; ++y)
            for (int x = p.rect.x; x < p.rect.x + p.rect.z; ++x) alpha[y * kSize.x + x] = p.alpha;
    return alpha;
}

// Every pixel of the frame is drawn exactly once, by the kind its tile needs.
TEST(GlFrameComposite, TilesCoverTheFrameOnceEachByWhatTheUiLeavesOfTheScene) {
    struct Case {
        std::string name;
        std::vector<Paint> paints;
        // The kind expected at a few pixels (x, y).
        std::vector<std::pair<glm::ivec2, Tile>> at;
        std::vector<size_t> rectCounts;  // Scene, Ui, Both
    };
    const std::vector<Case> cases = {
        {"no UI at all", {}, {{{0, 0}, Tile::Scene}, {{39, 19}, Tile::Scene}}, {1, 0, 0}},
        {"an opaque tile among clear ones",
         {{{16, 0, 16, 16}, 255}},
         {{{20, 5}, Tile::Ui}, {{5, 5}, Tile::Scene}, {{35, 5}, Tile::Scene}},
         {3, 1, 0}},
        {"one faint pixel makes its tile need both",
         {{{3, 17, 1, 1}, 1}},
         {{{0, 16}, Tile::Both}, {{15, 19}, Tile::Both}, {{16, 16}, Tile::Scene}},
         {2, 0, 1}},
        {"an opaque panel with one see-through pixel",
         {{{0, 0, 40, 20}, 255}, {{39, 0, 1, 1}, 254}},
         {{{0, 0}, Tile::Ui}, {{33, 0}, Tile::Both}, {{33, 16}, Tile::Ui}},
         {0, 2, 1}},
        {"an opaque column of two rows is one rectangle",
         {{{0, 0, 16, 20}, 255}},
         {{{0, 0}, Tile::Ui}, {{0, 19}, Tile::Ui}, {{16, 0}, Tile::Scene}},
         {1, 1, 0}},
        {"opaque tiles in a staircase stay apart",
         {{{0, 0, 16, 16}, 255}, {{16, 16, 16, 4}, 255}},
         {{{0, 0}, Tile::Ui}, {{0, 16}, Tile::Scene}, {{16, 16}, Tile::Ui}, {{16, 0}, Tile::Scene}},
         {3, 2, 0}},
        {"opaque but not the whole tile",
         {{{0, 0, 16, 15}, 255}},
         {{{0, 0}, Tile::Both}, {{16, 0}, Tile::Scene}},
         {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rects = GlFrameComposite::Tiles(Picture(c.paints), kSize);
        std::vector<int> drawn(kSize.x * kSize.y, 0);
        std::vector<int> kind(kSize.x * kSize.y, -1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(rects[k].size(), c.rectCounts[k]) << "rectangles of kind " << k;
            for (const glm::ivec4& r : rects[k])
                for (int y = r.y; y < r.y + r.w; ++y)
                    for (int x = r.x; x < r.x + r.z; ++x) {
                        ASSERT_TRUE(x >= 0 && y >= 0 && x < kSize.x && y < kSize.y);
                        ++drawn[y * kSize.x + x];
                        kind[y * kSize.x + x] = k;
                    }
        }
        for (int i = 0; i < kSize.x * kSize.y; ++i)
            ASSERT_EQ(drawn[i], 1) << "pixel " << i % kSize.x << "," << i / kSize.x;
        for (const auto& [p, k] : c.at)
            EXPECT_EQ(kind[p.y * kSize.x + p.x], static_cast<int>(k)) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace engine
