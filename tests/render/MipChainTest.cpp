#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MipChain.h"

namespace engine {
namespace {

// Grey texels (r = g = b = a = v), row by row, so a case reads as a picture.
std::vector<uint8_t> Grey(const std::vector<int>& values) {
    std::vector<uint8_t> out;
    for (int v : values) out.insert(out.end(), 4, static_cast<uint8_t>(v));
    return out;
}

TEST(MipChain, EachTexelIsTheRoundedMeanOfTheTexelsItCovers) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<int> above;
        int wantWidth, wantHeight;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"a 2x2 block, rounded to nearest", 2, 2, {0, 1, 2, 3}, 1, 1, {2}},
        {"two blocks side by side", 4, 2, {10, 20, 200, 220, 30, 40, 240, 255}, 2, 1, {25, 229}},
        {"an odd row folds in", 3, 1, {0, 30, 90}, 1, 1, {40}},
        {"odd both ways", 3, 3, {9, 9, 9, 9, 9, 9, 9, 9, 0}, 1, 1, {8}},
        {"one texel stays one", 1, 1, {77}, 1, 1, {77}},
        {"a column halves its height only", 1, 4, {0, 100, 200, 255}, 1, 2, {50, 228}},
        {"the last of five columns joins the second block",
         5,
         1,
         {0, 0, 10, 10, 100},
         2,
         1,
         {0, 40}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> above = Grey(c.above);
        const MipLevel got = HalfSize(above.data(), c.width, c.height);
        ASSERT_EQ(got.width, c.wantWidth) << c.what;
        ASSERT_EQ(got.height, c.wantHeight) << c.what;
        EXPECT_EQ(got.rgba, Grey(c.want)) << c.what;
    }
}

// Straight alpha, each channel on its own: a see-through texel does not darken the colour of
// its neighbours (the mean is per channel, as GL's own filter is).
TEST(MipChain, ChannelsAreAveragedOneByOne) {
    const std::vector<uint8_t> above = {255, 0, 0, 255, 0, 0, 255, 0};
    const MipLevel got = HalfSize(above.data(), 2, 1);
    EXPECT_EQ(got.rgba, (std::vector<uint8_t>{128, 0, 128, 128}));
}

}  // namespace
}  // namespace engine
