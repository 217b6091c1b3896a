/*
 * Checks generated textures, the static table that shares them by name, PNG writing and reading,
 * and the image class that carries the pixels between them. Textures are judged by sampled pixels
 * and by counting distinct colours, not against stored pictures. The case that registers a name
 * also resets the table, so later cases do not see it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/render/Png.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TextureLibrary.h"

namespace engine {
namespace {

// Packs a pixel into one integer, red in the lowest byte, so a std::set can order and count
// colours. Alpha is made unsigned before its shift because 128 or more shifted by 24 does not fit
// in an int.
uint32_t Key(glm::u8vec4 p) { return p.r | (p.g << 8) | (p.b << 16) | (uint32_t(p.a) << 24); }

// Mean absolute difference between two columns (or rows) of an image.
double ColumnDifference(const Image& img, int x0, int x1) {
    // Only green is compared, standing for the whole pixel. The image needs at least one row, as
    // the sum is divided by the height.
    double d = 0.0;
    for (int y = 0; y < img.Height(); ++y)
        d += std::abs(int(img.GetPixel(x0, y).g) - int(img.GetPixel(x1, y).g));
    return d / img.Height();
}

TEST(TextureFactory, NoiseTexturesTileWithoutASeam) {
    // Across the wrap, neighbours differ no more than neighbours inside the tile.
    for (const Image& img :
         {TextureFactory::Asphalt(128), TextureFactory::Grass(128), TextureFactory::Noise(128)}) {
        // Columns 127 and 0 meet when the tile repeats; columns 63 and 64 are the ordinary
        // neighbours they are held against.
        const double wrap = ColumnDifference(img, img.Width() - 1, 0);
        const double inside = ColumnDifference(img, img.Width() / 2 - 1, img.Width() / 2);
        // The slack allows for chance in the noise: if the inner columns differ by 10, the wrap
        // may differ by just under 18.
        EXPECT_LT(wrap, inside * 1.6 + 2.0);
        std::set<uint32_t> colors;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) colors.insert(Key(img.GetPixel(x, y)));
        EXPECT_GT(colors.size(), 20u) << "noise must not be flat";
    }
}

TEST(TextureFactory, CheckerHasTwoColoursInCells) {
    const Image img = TextureFactory::Checker(64, 4, {1, 1, 1, 1}, {0, 0, 0, 1});
    EXPECT_EQ(img.GetPixel(0, 0), glm::u8vec4(255, 255, 255, 255));
    // Cells are 64 / 4 = 16 pixels wide, so x = 16 starts the second one. A step down as well, to
    // (16, 16), brings back the first colour.
    EXPECT_EQ(img.GetPixel(16, 0), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(img.GetPixel(16, 16), glm::u8vec4(255, 255, 255, 255));
    std::set<uint32_t> colors;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) colors.insert(Key(img.GetPixel(x, y)));
    EXPECT_EQ(colors.size(), 2u);
}

TEST(TextureFactory, GradientRunsFromTopToBottom) {
    const Image img = TextureFactory::VerticalGradient(2, 11, {1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(img.GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(img.GetPixel(1, 10), glm::u8vec4(0, 0, 255, 255));
    // Row 5 is halfway between rows 0 and 10, where red is 127.5, so either rounding passes.
    EXPECT_NEAR(img.GetPixel(0, 5).r, 128, 1);
}

TEST(TextureFactory, ParkingBayIsPaintedOnThreeSides) {
    const Image img = TextureFactory::ParkingBay(96, 192);
    const glm::u8vec4 paint(240, 240, 236, 255);
    EXPECT_EQ(img.GetPixel(0, 100), paint);
    EXPECT_EQ(img.GetPixel(95, 100), paint);
    EXPECT_EQ(img.GetPixel(48, 0), paint);
    EXPECT_LT(img.GetPixel(48, 191).r, 140) << "the open end has no line";
    EXPECT_LT(img.GetPixel(48, 100).r, 140);
}

TEST(TextureFactory, KerbAlternatesRedAndWhite) {
    const Image img = TextureFactory::KerbStripes(80, 8, 4);
    // Samples 10 pixels apart read red, white, red, which fits four red and white pairs across 80
    // pixels.
    const glm::u8vec4 a = img.GetPixel(5, 0), b = img.GetPixel(15, 0), c = img.GetPixel(25, 0);
    EXPECT_GT(a.r, 200);
    EXPECT_LT(a.g, 60);
    EXPECT_GT(b.g, 200);
    EXPECT_EQ(a, c);
}

TEST(TextureLibrary, BuiltinsAreSharedAndUnknownIsNull) {
    for (const auto& name : TextureLibrary::BuiltinNames()) {
        auto img = TextureLibrary::Get(name);
        ASSERT_NE(img, nullptr) << name;
        EXPECT_FALSE(img->Empty()) << name;
        // Compares addresses, not pixels: the second call must hand back the same image object.
        EXPECT_EQ(img.get(), TextureLibrary::Get(name).get()) << name;
    }
    EXPECT_EQ(TextureLibrary::Get("no_such_texture"), nullptr);
    TextureLibrary::Register("icon", TextureFactory::Solid(3, 3, {1, 0, 0, 1}));
    EXPECT_EQ(TextureLibrary::Get("icon")->Width(), 3);
    TextureLibrary::Reset();
    EXPECT_EQ(TextureLibrary::Get("icon"), nullptr);
}

TEST(Png, RoundTripsPixelsExactly) {
    Image img = TextureFactory::Asphalt(32);
    // A low alpha shows that colour is stored unmultiplied. Multiplied by 40/255 and back, a red
    // of 10 would become 2 and return as 13.
    img.SetPixel(3, 4, {10, 20, 30, 40});
    const std::string path = ::testing::TempDir() + "curbside_png_roundtrip.png";
    ASSERT_TRUE(WritePng(path, img));
    const Image back = ReadPng(path);
    ASSERT_EQ(back.Width(), 32);
    ASSERT_EQ(back.Height(), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(back.GetPixel(x, y), img.GetPixel(x, y));
    std::remove(path.c_str());
}

TEST(Png, WritingToAMissingDirectoryFails) {
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", TextureFactory::Solid(2, 2, {1, 1, 1, 1})));
    // The folder can be written to here, so it is the empty image itself that is refused.
    EXPECT_FALSE(WritePng(::testing::TempDir() + "empty.png", Image{}));
    EXPECT_TRUE(ReadPng("/nonexistent-dir/x.png").Empty());
}

TEST(Image, FlipAndOutOfRangeAccess) {
    Image img(2, 3);
    img.SetPixel(0, 0, {1, 2, 3, 4});
    // Taken after SetPixel, so the later comparison shows that the flip alone raises the revision.
    const uint64_t rev = img.Revision();
    img.FlipVertical();
    EXPECT_EQ(img.GetPixel(0, 2), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(img.GetPixel(0, 0), glm::u8vec4(0, 0, 0, 0));
    EXPECT_GT(img.Revision(), rev);
    img.SetPixel(5, 5, {9, 9, 9, 9});  // dropped, not a crash
    EXPECT_EQ(img.GetPixel(-1, 0), glm::u8vec4(0, 0, 0, 0));
    const Image copy = img;
    // A copy has equal pixels but its own id, so the id tells image objects apart, not contents.
    EXPECT_NE(copy.Id(), img.Id());
}

}  // namespace
}  // namespace engine
