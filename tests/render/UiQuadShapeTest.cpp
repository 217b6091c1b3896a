#include <gtest/gtest.h>

#include "engine/render/UiQuadShape.h"

namespace engine {
namespace {

void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// Where the UI's quads land, for GL and the CPU painter alike: a positive angle turns clockwise
// on screen (y down) about the pivot, the canvas scale applies after turning, and the corner
// test works in the unturned rect's own pixels with the radius held to half the shorter side.
TEST(UiQuadShape, TurnsAboutThePivotThenScales) {
    UiQuad q;
    q.rect = {10, 20, 100, 50};
    q.pivot = {0.0f, 0.0f};
    q.rotation = 90.0f;
    q.cornerRadius = 40.0f;
    q.uvRect = {0.25f, 0.0f, 0.5f, 1.0f};
    const UiQuadShape s = ShapeOf(q, {2.0f, 1.0f});
    ExpectNear(s.corners[0].position, {20, 20});
    ExpectNear(s.corners[1].position, {20, 120});  // the top edge now points down
    ExpectNear(s.corners[3].position, {-80, 20});
    ExpectNear(s.corners[2].uv, {0.75f, 1.0f});
    ExpectNear(s.corners[0].local, {-100, -25});
    ExpectNear(s.half, {100, 25});
    EXPECT_FLOAT_EQ(s.radius, 25.0f);
}

TEST(UiQuadShape, CornerCoverageRampsOverOnePixelOfTheRoundedOutline) {
    const glm::vec2 half(50, 20);
    struct Case {
        glm::vec2 local;
        float radius, coverage;
    };
    for (const Case c :
         {Case{{0, 0}, 10, 1.0f}, Case{{50, 0}, 10, 0.5f}, Case{{49.5f, 0}, 10, 1.0f},
          Case{{50.5f, 0}, 10, 0.0f}, Case{{50, 20}, 10, 0.0f},
          // On the arc's diagonal, half a pixel inside the outline.
          Case{{40 + 9.5f * 0.7071f, 10 + 9.5f * 0.7071f}, 10, 1.0f},
          Case{{40 + 10 * 0.7071f, 10 + 10 * 0.7071f}, 10, 0.5f}, Case{{50, 20}, 0, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.local.x << ", " << c.local.y << " r " << c.radius);
        EXPECT_NEAR(RoundedCornerCoverage(c.local, half, c.radius), c.coverage, 1e-3f);
    }
}

TEST(UiQuadShape, ClipTakesEveryPixelTheRectTouchesAndLodFollowsTheShrink) {
    const UiPixelRect p = ClipPixels({10.2f, 5.5f, 20.0f, 10.0f}, {1.0f, 1.0f});
    EXPECT_EQ(glm::ivec4(p.x0, p.y0, p.x1, p.y1), glm::ivec4(10, 5, 31, 16));
    const UiPixelRect empty = ClipPixels({10.0f, 10.0f, -5.0f, 4.0f}, {1.0f, 1.0f});
    EXPECT_EQ(empty.x1, empty.x0);
    EXPECT_FLOAT_EQ(QuadLod({256, 128}, {64, 64}), 2.0f);
    EXPECT_FLOAT_EQ(QuadLod({32, 32}, {400, 400}), kEnlargedLod);
    EXPECT_FLOAT_EQ(QuadLod({32, 32}, {0, 400}), 0.0f);
    EXPECT_TRUE(InUnitSquare({0.25f, 0.0f, 0.75f, 1.0f}));
    EXPECT_FALSE(InUnitSquare({0.0f, 0.0f, 3.0f, 1.0f}));
}

}  // namespace
}  // namespace engine
