#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AtlasPacker.h"

namespace engine {
namespace {

bool Overlap(const AtlasPacker::Cell& a, const AtlasPacker::Cell& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A run of inserts into one packer: how many fit, how big the page ends, and that what fits is
// on the page, aligned and apart from everything else.
TEST(AtlasPacker, PlacesCellsApartAlignedAndGrowsThePageOnlyAsFarAsItMay) {
    struct Case {
        const char* what;
        int start, max;
        int width, height, align, count;
        int wantPlaced, wantWidth, wantHeight;
    };
    const Case cases[] = {
        {"a few small cells stay on the first page", 64, 256, 16, 16, 8, 10, 10, 64, 64},
        {"sixteen 16s fill 64 exactly", 64, 64, 16, 16, 8, 16, 16, 64, 64},
        {"the seventeenth does not fit a full page", 64, 64, 16, 16, 8, 17, 16, 64, 64},
        {"a full page doubles in width", 64, 256, 16, 16, 8, 17, 17, 128, 64},
        {"then in height", 64, 256, 16, 16, 8, 33, 33, 128, 128},
        {"doubles only up to its largest size", 64, 128, 40, 40, 8, 10, 9, 128, 128},
        {"odd widths pushed to the alignment", 64, 64, 12, 8, 8, 64, 4 * 8, 64, 64},
        {"unaligned cells pack tight", 64, 64, 12, 8, 1, 64, 5 * 8, 64, 64},
        {"a cell as big as the largest page", 64, 512, 512, 512, 8, 2, 1, 512, 512},
        {"a cell bigger than the largest page", 64, 512, 513, 10, 8, 1, 0, 64, 64},
        {"an empty cell", 64, 64, 0, 10, 8, 1, 0, 64, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AtlasPacker packer(c.start, c.max);
        std::vector<AtlasPacker::Cell> placed;
        for (int i = 0; i < c.count; ++i)
            if (auto cell = packer.Insert(c.width, c.height, c.align)) placed.push_back(*cell);
        EXPECT_EQ(int(placed.size()), c.wantPlaced);
        EXPECT_EQ(packer.Width(), c.wantWidth);
        EXPECT_EQ(packer.Height(), c.wantHeight);
        for (size_t i = 0; i < placed.size(); ++i) {
            const auto& a = placed[i];
            EXPECT_EQ(a.x % c.align, 0) << i;
            EXPECT_EQ(a.y % AtlasPacker::kRowAlign, 0) << i;
            EXPECT_LE(a.x + a.width, packer.Width()) << i;
            EXPECT_LE(a.y + a.height, packer.Height()) << i;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(a, placed[j])) << i << " " << j;
        }
    }
}

// Cells of different heights do not share a row block, so the mip levels of one (made from
// whole 8-texel blocks) never take in another.
TEST(AtlasPacker, ShortAndTallCellsTakeRowsOfTheirOwn) {
    AtlasPacker packer(256, 256);
    const auto tall = packer.Insert(64, 64, 8);
    const auto small = packer.Insert(10, 12, 1);
    const auto tall2 = packer.Insert(64, 60, 8);
    ASSERT_TRUE(tall && small && tall2);
    EXPECT_EQ(tall2->y, tall->y) << "a cell nearly as tall shares the row";
    EXPECT_GE(small->y, tall->y + 64) << "a short one starts a row of its own";
    EXPECT_EQ(small->y % AtlasPacker::kRowAlign, 0);
    // The short row (12 tall) is rounded up, so the next row starts on a block too.
    const auto wide = packer.Insert(240, 30, 8);
    ASSERT_TRUE(wide);
    EXPECT_GE(wide->y, small->y + 12);
    EXPECT_EQ(wide->y % AtlasPacker::kRowAlign, 0);
}

TEST(AtlasPacker, AGivenBackCellIsReusedByOneThatFitsInIt) {
    AtlasPacker packer(64, 64);
    std::vector<AtlasPacker::Cell> all;
    while (auto c = packer.Insert(32, 32, 8)) all.push_back(*c);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_FALSE(packer.Insert(16, 16, 8)) << "full";
    packer.Free(all[2]);
    EXPECT_FALSE(packer.Insert(40, 16, 8)) << "too wide for the hole";
    const auto again = packer.Insert(24, 24, 8);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, all[2].x);
    EXPECT_EQ(again->y, all[2].y);
    EXPECT_FALSE(packer.Insert(8, 8, 8)) << "the hole is taken";
}

}  // namespace
}  // namespace engine
