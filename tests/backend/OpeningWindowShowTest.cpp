#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/backend/gl/X11OpeningWindow.h"
#include "engine/render/Image.h"
#include "engine/render/UiQuadShape.h"
#include "tests/support/Display.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace engine {
namespace {

// The window's pixels (0xRRGGBB) as another client reads them from the server.
std::vector<uint32_t> Grab(unsigned long window, int w, int h) {
    std::vector<uint32_t> out;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return out;
    XSync(d, False);
    if (XImage* im = XGetImage(d, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                               AllPlanes, ZPixmap)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(static_cast<uint32_t>(XGetPixel(im, x, y) & 0xFFFFFF));
        XDestroyImage(im);
    }
    XCloseDisplay(d);
    return out;
}

// A picture in the window's background colour with a blue square in its middle.
Image Mostly(glm::u8vec4 background, int w, int h) {
    Image im(w, h, background);
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = w / 3; x < 2 * w / 3; ++x) im.SetPixel(x, y, {0, 0, 255, 255});
    return im;
}

// Only what changed is sent to the server, against what the window is known to show. Once a
// picture went out, a picture of another size or place (the window resized or adopted, the
// frame laid out again) must not be compared with the window's background colour: what the
// window shows there is the last picture, and whatever the new one has in the background
// colour would be left showing it.
TEST(OpeningWindowShow, APictureOfAnotherSizeOrPlaceLeavesNothingOfTheLastOneShowing) {
    SKIP_WITHOUT_DISPLAY();
    // Connected throughout: xvfb-run's server resets when its last client leaves, which the
    // moment between one row's window and the next would otherwise be.
    Display* keep = XOpenDisplay(nullptr);
    ASSERT_NE(keep, nullptr);
    const glm::u8vec4 bg(51, 102, 204, 255);  // what the window is opened in
    const struct {
        const char* what;
        glm::ivec2 size, at;
    } rows[] = {
        {"smaller", {120, 80}, {0, 0}},
        {"moved", {200, 100}, {6, 4}},
        {"larger", {240, 150}, {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto window =
            X11OpeningWindow::Open("Curbside test", 240, 150, glm::vec3(bg.r, bg.g, bg.b) / 255.0f);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Show(Image(200, 100, {255, 0, 0, 255}), 0, 0));
        ASSERT_EQ(Grab(window->id(), 1, 1), std::vector<uint32_t>{0xFF0000u})
            << "the first picture is shown";
        ASSERT_TRUE(window->Show(Mostly(bg, row.size.x, row.size.y), row.at.x, row.at.y));
        const std::vector<uint32_t> shown =
            Grab(window->id(), row.at.x + row.size.x, row.at.y + row.size.y);
        ASSERT_EQ(shown.size(),
                  static_cast<size_t>((row.at.x + row.size.x) * (row.at.y + row.size.y)));
        int wrong = 0;
        const int stride = row.at.x + row.size.x;
        for (int y = 0; y < row.size.y; ++y)
            for (int x = 0; x < row.size.x; ++x) {
                const bool square = x >= row.size.x / 3 && x < 2 * row.size.x / 3 &&
                                    y >= row.size.y / 3 && y < 2 * row.size.y / 3;
                const uint32_t want = square ? 0x0000FFu : 0x3366CCu;
                wrong += shown[(row.at.y + y) * stride + row.at.x + x] != want;
            }
        EXPECT_EQ(wrong, 0) << "pixels of the new picture showing something else";
    }
    XCloseDisplay(keep);
}

// A frame repainted in part says where it can differ from the last one: what changed inside
// those rectangles reaches the window exactly, wherever they lie (at an edge, past the picture,
// several at once).
TEST(OpeningWindowShow, WhatChangedInsideTheGivenRectanglesReachesTheWindow) {
    SKIP_WITHOUT_DISPLAY();
    Display* keep = XOpenDisplay(nullptr);
    ASSERT_NE(keep, nullptr);
    const glm::u8vec4 bg(51, 102, 204, 255);
    const int w = 200, h = 100;
    const struct {
        const char* what;
        std::vector<UiPixelRect> rects;
    } rows[] = {
        {"in the middle", {{70, 20, 130, 60}}},
        {"at the top left", {{0, 0, 50, 40}}},
        {"past the bottom right", {{150, 60, 260, 170}}},
        {"two at once", {{0, 60, 40, 100}, {120, 10, 190, 30}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto window = X11OpeningWindow::Open("Curbside test", w, h, glm::vec3(bg) / 255.0f);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Show(Image(w, h, bg), 0, 0));
        // Every pixel inside the rectangles changes, each to a colour of its own place.
        Image next(w, h, bg);
        for (const UiPixelRect& r : row.rects)
            for (int y = std::max(0, r.y0); y < std::min(h, r.y1); ++y)
                for (int x = std::max(0, r.x0); x < std::min(w, r.x1); ++x)
                    next.SetPixel(x, y, {uint8_t(x), uint8_t(y * 2), 40, 255});
        ASSERT_TRUE(window->Show(next, 0, 0, false, &row.rects));
        const std::vector<uint32_t> shown = Grab(window->id(), w, h);
        ASSERT_EQ(shown.size(), static_cast<size_t>(w * h));
        int wrong = 0;
        for (const UiPixelRect& r : row.rects)
            for (int y = std::max(0, r.y0); y < std::min(h, r.y1); ++y)
                for (int x = std::max(0, r.x0); x < std::min(w, r.x1); ++x) {
                    const glm::u8vec4 p = next.GetPixel(x, y);
                    wrong += shown[y * w + x] != (uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b);
                }
        EXPECT_EQ(wrong, 0) << "pixels inside the rectangles not showing the new picture";
    }
    XCloseDisplay(keep);
}

}  // namespace
}  // namespace engine
