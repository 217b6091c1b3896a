/*
 * Checks the platform helpers that deal in still pictures: saving screenshots under unique names,
 * telling a blank frame from a real one, and making the app icon. The icon also serves as the
 * sample picture for the save test, which reads the file back to compare it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/platform/AppIcon.h"
#include "engine/backend/platform/ScreenshotFile.h"
#include "engine/backend/scene/FrameCheck.h"
#include "engine/device/Paths.h"
#include "engine/render/Png.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(ScreenshotFile, ShotsGoToThePicturesFolderWithoutOverwritingEachOther) {
    // The process id keeps runs side by side apart, and clearing the folder matters because a
    // leftover shot would change the numbering expected below.
    const fs::path dir = fs::temp_directory_path() / ("curbside-shots-" + std::to_string(getpid()));
    fs::remove_all(dir);
    setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
    // Stops before anything is saved if the variable did not redirect the folder, so no shots land
    // in the real one.
    ASSERT_EQ(Paths::PicturesDir(), dir.string());
    const Image icon = AppIcon::Make(32);
    // One fixed time for both saves forces the name clash.
    const std::time_t when = 1700000000;
    const std::string a = ScreenshotFile::Save(icon, Paths::PicturesDir(), when);
    const std::string b = ScreenshotFile::Save(icon, Paths::PicturesDir(), when);
    // Comes before the checks on the saved paths, so a failure there does not leave the variable
    // set for later tests.
    unsetenv("XDG_PICTURES_DIR");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).filename(), ScreenshotFile::NameFor(when));
    EXPECT_EQ(fs::path(b).filename(), ScreenshotFile::NameFor(when, 2));
    const Image back = ReadPng(a);
    EXPECT_EQ(back.Width(), 32);
    EXPECT_EQ(back.GetPixel(16, 16), icon.GetPixel(16, 16));
    fs::remove_all(dir);
}

TEST(FrameCheck, FlatFramesLookBlankAndPicturesDoNot) {
    EXPECT_TRUE(FrameCheck::Of(Image(64, 64, {0, 0, 0, 255})).looksBlank());
    EXPECT_TRUE(FrameCheck::Of(Image(64, 64, {27, 42, 74, 255})).looksBlank());
    // An image without pixels counts as blank too.
    EXPECT_TRUE(FrameCheck::Of(Image()).looksBlank());
    // A sky-to-ground gradient, the least a real frame shows.
    Image gradient(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            gradient.SetPixel(x, y,
                              {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 200, 255});
    const FrameCheck picture = FrameCheck::Of(gradient);
    EXPECT_FALSE(picture.looksBlank()) << picture.Describe();
}

TEST(AppIcon, HasTransparentCornersAndAnOpaqueMiddle) {
    const Image icon = AppIcon::Make(64);
    EXPECT_EQ(icon.GetPixel(0, 0).a, 0);
    EXPECT_EQ(icon.GetPixel(63, 63).a, 0);
    EXPECT_EQ(icon.GetPixel(32, 32).a, 255);
    // The red car sits on the blue sign.
    const glm::u8vec4 car = icon.GetPixel(32, 36), sign = icon.GetPixel(32, 8);
    // Compares channels by ratio, so the exact shades may change as long as red and blue clearly
    // dominate.
    EXPECT_GT(car.r, 2 * car.b);
    EXPECT_GT(sign.b, 2 * sign.r);
}
