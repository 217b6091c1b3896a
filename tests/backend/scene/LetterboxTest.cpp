/*
 * Checks the letterbox arithmetic with exact integer rectangles and points. The second test feeds
 * a computed portrait frame into the point mapping, so it relies on the frame values the first one
 * pins.
 */
#include <gtest/gtest.h>

#include "engine/backend/scene/Letterbox.h"

using namespace engine;

TEST(Letterbox, PortraitGetsACentredFrameInAWideWindowAndLandscapeFillsIt) {
    struct Case {
        glm::ivec2 drawable;
        bool portrait;
        glm::ivec4 frame;
    };
    // In a wide window the portrait frame keeps the full height: 720 * 9 / 16 = 405 wide, and
    // (1280 - 405) / 2 = 437.5 is expected as 437.
    for (const Case c :
         {Case{{1280, 720}, false, {0, 0, 1280, 720}}, Case{{1280, 720}, true, {437, 0, 405, 720}},
          Case{{1920, 1080}, true, {656, 0, 608, 1080}},
          Case{{720, 1280}, true, {0, 0, 720, 1280}},  // a tall window already
          Case{{800, 800}, false, {0, 0, 800, 800}}})
        EXPECT_EQ(Letterbox::Frame(c.drawable, c.portrait), c.frame)
            << c.drawable.x << "x" << c.drawable.y << (c.portrait ? " portrait" : "");
}

TEST(Letterbox, WindowPointsMapIntoTheFrameWithYUp) {
    const glm::ivec4 frame = Letterbox::Frame({1280, 720}, true);
    // The frame's top-left corner, and the window's bottom-left (left of the frame).
    EXPECT_EQ(Letterbox::WindowToScreen({437.0f, 0.0f}, {1280, 720}, {1280, 720}, frame),
              glm::vec2(0.0f, 720.0f));
    // Points in the side bars are not clamped: x is 0 - 437.
    EXPECT_EQ(Letterbox::WindowToScreen({0.0f, 720.0f}, {1280, 720}, {1280, 720}, frame),
              glm::vec2(-437.0f, 0.0f));
}
