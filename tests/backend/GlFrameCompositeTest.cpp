#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
        const auto rects = GlFrameComposite::Rects(
            GlFrameComposite::Kinds(Picture(c.paints), kSize), kSize, nullptr);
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

// The tiles showing UI are packed into a smaller picture without overlapping, each rectangle a
// whole frame draws kept whole (one offset draws it), and only they take room in it.
TEST(GlFrameComposite, TilesShowingUiArePackedApartAndTheSceneTakesNoRoom) {
    struct Case {
        std::string name;
        glm::ivec2 size;
        std::vector<Paint> paints;  // on a frame of `size`
        glm::ivec2 packedSize;
    };
    // 100 x 40: tiles of 16 make columns up to 96 and a 4 pixel column, rows 16, 16 and 8.
    const std::vector<Case> cases = {
        {"no UI", {100, 40}, {}, {0, 0}},
        {"a HUD bar at the top and a button at the bottom",
         {100, 40},
         {{{0, 36, 100, 4}, 255}, {{40, 2, 10, 10}, 120}},
         {100, 24}},
        {"columns stay whole, and share a shelf",
         {100, 40},
         {{{0, 0, 5, 40}, 255}, {{97, 0, 3, 40}, 90}},
         {20, 40}},
        {"the same span in the row above makes one rectangle",
         {100, 40},
         {{{0, 0, 60, 1}, 255}, {{0, 16, 60, 1}, 255}},
         {64, 32}},
        {"all of it", {100, 40}, {{{0, 0, 100, 40}, 255}}, {100, 40}},
        {"an opaque panel's inside and its edge", {100, 40}, {{{0, 0, 40, 32}, 255}}, {48, 32}},
        // 100 x 150: a tall column whole, a short piece beside it on its shelf.
        {"a tall column", {100, 150}, {{{0, 0, 16, 150}, 255}, {{50, 0, 1, 1}, 9}}, {32, 150}},
        {"a run that does not fit starts a shelf",
         {100, 40},
         {{{0, 0, 60, 1}, 255}, {{20, 16, 80, 1}, 255}},
         {84, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> alpha(c.size.x * c.size.y, 0);
        for (const Paint& p : c.paints)
            for (int y = p.rect.y; y < p.rect.y + p.rect.w; ++y)
                for (int x = p.rect.x; x < p.rect.x + p.rect.z; ++x)
                    alpha[y * c.size.x + x] = p.alpha;
        const auto kinds = GlFrameComposite::Kinds(alpha, c.size);
        const auto packing = GlFrameComposite::Pack(kinds, c.size);
        EXPECT_EQ(packing.size, c.packedSize);
        const glm::ivec2 tiles = GlFrameComposite::TileCount(c.size);
        const int k = GlFrameComposite::kTile;
        std::vector<int> used(packing.size.x * packing.size.y, 0);
        for (int ty = 0; ty < tiles.y; ++ty)
            for (int tx = 0; tx < tiles.x; ++tx) {
                const size_t i = ty * tiles.x + tx;
                const glm::ivec2 slot = packing.slots[i];
                if (kinds[i] == Tile::Scene) {
                    EXPECT_EQ(slot, glm::ivec2(-1)) << tx << "," << ty;
                    continue;
                }
                const glm::ivec2 extent = glm::min(glm::ivec2(k), c.size - glm::ivec2(tx, ty) * k);
                ASSERT_TRUE(slot.x >= 0 && slot.y >= 0 && slot.x + extent.x <= packing.size.x &&
                            slot.y + extent.y <= packing.size.y)
                    << "tile " << tx << "," << ty << " outside the packed picture";
                for (int y = 0; y < extent.y; ++y)
                    for (int x = 0; x < extent.x; ++x)
                        ASSERT_EQ(++used[(slot.y + y) * packing.size.x + slot.x + x], 1)
                            << "tiles packed over each other at " << tx << "," << ty;
            }
        // Each rectangle a whole frame draws is packed whole: one offset draws it.
        const auto rects = GlFrameComposite::Rects(kinds, c.size, nullptr);
        size_t drawn = 0;
        for (Tile kind : {Tile::Ui, Tile::Both})
            for (const glm::ivec4& r : rects[static_cast<int>(kind)]) {
                ++drawn;
                const glm::ivec2 first = packing.slots[(r.y / k) * tiles.x + r.x / k];
                for (int y = r.y; y < r.y + r.w; y += k)
                    for (int x = r.x; x < r.x + r.z; x += k)
                        EXPECT_EQ(packing.slots[(y / k) * tiles.x + x / k],
                                  first + glm::ivec2(x - r.x, y - r.y))
                            << "a rectangle split at " << x << "," << y;
            }
        // The pieces to upload are those rectangles, naming the same places.
        EXPECT_EQ(packing.runs.size(), drawn);
        for (const auto& run : packing.runs)
            EXPECT_EQ(run.slot, packing.slots[(run.rect.y / k) * tiles.x + run.rect.x / k]);
    }
}

// A changed scene pixel marks every tile of the frame that samples it, at the menu's scale and
// unscaled, at the edges and inside; nothing changed marks nothing, and a change far away
// leaves a tile alone.
TEST(GlFrameComposite, ChangedScenePixelsMarkEveryTileThatSamplesThem) {
    struct Case {
        std::string name;
        glm::ivec2 scene, frame;
        std::vector<glm::ivec2> changed;  // scene pixels
        glm::ivec2 untouched;             // a tile expected clean
    };
    const std::vector<Case> cases = {
        {"nothing changed", {86, 48}, {128, 72}, {}, {0, 0}},
        {"a pixel inside", {86, 48}, {128, 72}, {{40, 20}}, {0, 0}},
        {"the first pixel", {86, 48}, {128, 72}, {{0, 0}}, {7, 4}},
        {"the last pixel", {86, 48}, {128, 72}, {{85, 47}}, {0, 0}},
        {"on a tile edge", {86, 48}, {128, 72}, {{21, 10}, {22, 11}}, {7, 4}},
        {"unscaled", {128, 72}, {128, 72}, {{15, 15}, {16, 16}, {127, 0}}, {3, 3}},
        {"a third of the size", {43, 24}, {128, 72}, {{14, 8}}, {7, 0}},
        // At the menu's own sizes this pixel's reach starts one frame pixel into a tile.
        {"the menu's sizes", {858, 482}, {1280, 720}, {{472, 200}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> before(c.scene.x * c.scene.y, 0x11223344u), now = before;
        for (glm::ivec2 p : c.changed) now[p.y * c.scene.x + p.x] = 0x55667788u;
        const auto dirty = GlFrameComposite::DirtyTiles(before, now, c.scene, c.frame);
        const glm::ivec2 tiles = GlFrameComposite::TileCount(c.frame);
        ASSERT_EQ(dirty.size(), static_cast<size_t>(tiles.x * tiles.y));
        // The frame pixels whose filtered sample reads a changed pixel, worked out pixel by
        // pixel as the sampler does: the two scene pixels about (x + 0.5) * s - 0.5.
        const glm::vec2 s = glm::vec2(c.scene) / glm::vec2(c.frame);
        int reached = 0;
        for (int y = 0; y < c.frame.y; ++y)
            for (int x = 0; x < c.frame.x; ++x) {
                const int sx = static_cast<int>(std::floor((x + 0.5f) * s.x - 0.5f));
                const int sy = static_cast<int>(std::floor((y + 0.5f) * s.y - 0.5f));
                bool reads = false;
                for (glm::ivec2 p : c.changed)
                    reads = reads || ((p.x == sx || p.x == sx + 1 || (sx < 0 && p.x == 0)) &&
                                      (p.y == sy || p.y == sy + 1 || (sy < 0 && p.y == 0)));
                if (!reads) continue;
                ++reached;
                const int tile =
                    (y / GlFrameComposite::kTile) * tiles.x + x / GlFrameComposite::kTile;
                ASSERT_EQ(dirty[tile], 1) << "frame pixel " << x << "," << y;
            }
        EXPECT_EQ(reached > 0, !c.changed.empty());
        EXPECT_EQ(dirty[c.untouched.y * tiles.x + c.untouched.x], 0) << "a tile far away";
        const int marked = static_cast<int>(std::count(dirty.begin(), dirty.end(), 1));
        if (c.changed.empty()) {
            EXPECT_EQ(marked, 0);
        }
    }
}

// Where the window keeps its last frame, only the marked tiles that depend on the scene are
// drawn again: never an opaque one.
TEST(GlFrameComposite, APartialFrameDrawsOnlyMarkedTilesThatShowTheScene) {
    const auto kinds =
        GlFrameComposite::Kinds(Picture({{{0, 0, 16, 16}, 255}, {{16, 0, 16, 16}, 100}}), kSize);
    std::vector<uint8_t> dirty(3 * 2, 0);
    dirty[0] = dirty[1] = dirty[5] = 1;  // the opaque tile, the see-through one, the top right
    const auto rects = GlFrameComposite::Rects(kinds, kSize, &dirty);
    EXPECT_TRUE(rects[static_cast<int>(Tile::Ui)].empty());
    ASSERT_EQ(rects[static_cast<int>(Tile::Both)].size(), 1u);
    EXPECT_EQ(rects[static_cast<int>(Tile::Both)][0], glm::ivec4(16, 0, 16, 16));
    ASSERT_EQ(rects[static_cast<int>(Tile::Scene)].size(), 1u);
    EXPECT_EQ(rects[static_cast<int>(Tile::Scene)][0], glm::ivec4(32, 16, 8, 4));
}

}  // namespace
}  // namespace engine
