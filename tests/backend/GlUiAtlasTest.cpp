#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/gl/GlRenderer.h"
#include "tests/backend/OffscreenGlSuite.h"

namespace engine {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// A suite of its own: these tests count the atlas' pages from an empty start.
class GlUiAtlasTest : public OffscreenGlSuite<GlUiAtlasTest> {
protected:
    static void SetUpTestSuite() { StartGl(kWidth, kHeight); }

    static RenderList White(std::vector<UiElement> elements) {
        RenderList list;
        RenderCamera cam;
        cam.clear = CameraClear::SolidColor;
        cam.clearColor = {1.0f, 1.0f, 1.0f, 1.0f};
        list.cameras.push_back(cam);
        UiLayer ui;
        ui.canvasSize = {kWidth, kHeight};
        ui.elements = std::move(elements);
        list.ui.push_back(ui);
        return list;
    }
};

std::shared_ptr<const Image> Solid(int size, glm::u8vec4 rgba) {
    return std::make_shared<const Image>(size, size, rgba);
}

UiQuad Picture(std::shared_ptr<const Image> image, const UiRect& rect) {
    UiQuad q;
    q.rect = rect;
    q.image = std::move(image);
    return q;
}

// Pictures packed side by side on a page: drawn much bigger than they are (filtered between
// texels right up to the edge) or much smaller (from the lower mip levels) each still shows its
// own colour in every pixel it covers, never its neighbour's nor the page's empty texels.
// (Whole-pixel rectangles: a multisampled edge pixel is partly the background by design.)
TEST_F(GlUiAtlasTest, APictureNeverShowsItsNeighbourAtAnySize) {
    const glm::u8vec4 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const auto r = Solid(16, red), b = Solid(16, blue), r2 = Solid(16, red);
    struct Case {
        const char* what;
        UiRect rect;
    };
    const Case cases[] = {
        {"as big as it is", {20, 20, 16, 16}}, {"ten times bigger", {40, 20, 160, 160}},
        {"a quarter", {220, 20, 4, 4}},        {"an eighth", {240, 20, 2, 2}},
        {"stretched thin", {260, 20, 120, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Blue between two reds on the page, and drawn beside them.
        const Image img = RenderFrame(White(
            {Picture(r, c.rect), Picture(b, {400, 20, 32, 32}), Picture(r2, {400, 100, 32, 32})}));
        for (int y = int(c.rect.y); y < int(c.rect.y + c.rect.height); ++y)
            for (int x = int(c.rect.x); x < int(c.rect.x + c.rect.width); ++x)
                EXPECT_EQ(img.GetPixel(x, y), red) << x << "," << y;
        EXPECT_EQ(img.GetPixel(416, 36), blue);
    }
    EXPECT_EQ(renderer_->Stats().uiDrawCalls, 1) << "all from one page";
}

// More pictures than the first page holds: it grows, then a second page opens; everything
// queued before the growth still lands where it was, in this frame and the next.
TEST_F(GlUiAtlasTest, PicturesSpillOntoANewPageWhenThePageIsFull) {
    std::vector<UiElement> elements;
    std::vector<std::pair<glm::ivec2, glm::u8vec4>> want;
    for (int i = 0; i < 80; ++i) {
        const glm::u8vec4 c{uint8_t(40 + i * 2), uint8_t(255 - i * 3), uint8_t(i * 7 % 256), 255};
        const float x = 10.0f + (i % 20) * 30.0f, y = 10.0f + (i / 20) * 30.0f;
        elements.push_back(Picture(Solid(120, c), {x, y, 24, 24}));
        want.push_back({{int(x) + 12, int(y) + 12}, c});
    }
    // A plain quad last: it takes the white block of whichever page the batch is on.
    UiQuad plain;
    plain.rect = {10, 300, 40, 40};
    plain.color = {0.0f, 0.5f, 0.0f, 1.0f};
    elements.push_back(plain);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const Image img = RenderFrame(White(elements));
        for (const auto& [at, c] : want)
            EXPECT_EQ(img.GetPixel(at.x, at.y), c) << at.x << "," << at.y;
        const glm::u8vec4 green = img.GetPixel(30, 320);
        EXPECT_EQ(green.r, 0);
        EXPECT_NEAR(green.g, 128, 1);
        EXPECT_EQ(renderer_->Ui().Atlas().PageCount(), 2);
        EXPECT_EQ(renderer_->Ui().Atlas().PageWidth(0), GlUiAtlas::kMaxSize);
        EXPECT_EQ(renderer_->Ui().Atlas().PageHeight(0), GlUiAtlas::kMaxSize);
        EXPECT_EQ(renderer_->Stats().uiDrawCalls, 2) << "one draw per page";
    }
}

// A picture bigger than a shared page gets a page of its own; once it is no longer drawn that
// page goes, and the next such picture takes its place instead of adding another.
TEST_F(GlUiAtlasTest, ABigPicturesOwnPageGoesWhenItIsNoLongerDrawn) {
    GlUiAtlas atlas;
    const int shared = [&] {
        atlas.FirstTexture();
        return atlas.PageCount();
    }();
    const int big = GlUiAtlas::kMaxSize + 16;
    uint64_t frame = 1;
    int ownPage = -1;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const Image image(big, big, glm::u8vec4{200, 10, 10, 255});
        const auto region = atlas.Picture(image, frame);
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(atlas.PageCount(), shared + 1) << "the picture's own page";
        EXPECT_EQ(atlas.PageWidth(region->page), 2 * GlUiAtlas::kMaxSize);
        if (ownPage < 0) ownPage = region->page;
        EXPECT_EQ(region->page, ownPage) << "the freed page's place is taken again";
        frame += 100;
        atlas.Evict(frame, 10);
        EXPECT_EQ(atlas.PageCount(), shared) << "given back once not drawn";
    }
}

// A menu's many pictures grow the first page; once only a level's few are drawn the pages go
// and what is still drawn (a picture, text) comes back on a first-size page, looking the same.
// Drawing the menu again afterwards rebuilds what it needs.
TEST_F(GlUiAtlasTest, PagesGrownForAMenuGoOnceItsPicturesAreNoLongerDrawn) {
    const GlUiAtlas& atlas = renderer_->Ui().Atlas();
    std::vector<UiElement> menu;
    std::vector<std::pair<glm::ivec2, glm::u8vec4>> menuColours;
    for (int i = 0; i < 30; ++i) {
        const glm::u8vec4 c{uint8_t(60 + i * 5), uint8_t(200 - i * 4), uint8_t(i * 9), 255};
        const float x = 10.0f + (i % 15) * 40.0f, y = 10.0f + (i / 15) * 40.0f;
        menu.push_back(Picture(Solid(120, c), {x, y, 32, 32}));
        menuColours.push_back({{int(x) + 16, int(y) + 16}, c});
    }
    UiText label;
    label.text = "Level 7";
    label.fontSize = 28.0f;
    label.box = {20.0f, 200.0f, 300.0f, 40.0f};
    label.color = {0.1f, 0.1f, 0.1f, 1.0f};
    const std::vector<UiElement> level = {
        Picture(Solid(24, {220, 30, 30, 255}), {400, 200, 48, 48}), label};
    const RenderList menuList = White(menu), levelList = White(level);

    RenderFrame(menuList);
    const int64_t firstPage = int64_t(GlUiAtlas::kStartSize) * GlUiAtlas::kStartSize;
    ASSERT_GT(atlas.Texels(), firstPage) << "the menu grows the page";
    const uint64_t pagesOfTheMenu = atlas.generation();
    RenderFrame(menuList);
    EXPECT_EQ(atlas.generation(), pagesOfTheMenu) << "pages still drawn from stay";
    const Image before = RenderFrame(levelList);
    for (int frame = 0; frame < 700; ++frame) renderer_->Render(levelList, {kWidth, kHeight});
    EXPECT_EQ(atlas.Texels(), firstPage) << "a first-size page is all the level needs";
    EXPECT_EQ(atlas.PageCount(), 1);
    const Image after = RenderFrame(levelList);
    int differing = 0;  // by more than rounding (the page's size is in the coordinates)
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::ivec4 d =
                glm::ivec4(before.GetPixel(x, y)) - glm::ivec4(after.GetPixel(x, y));
            differing += std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b)}) > 2;
        }
    EXPECT_EQ(differing, 0) << "the level's picture and text as before the pages went";

    const Image again = RenderFrame(menuList);
    for (const auto& [at, c] : menuColours) EXPECT_EQ(again.GetPixel(at.x, at.y), c) << at.x;
    EXPECT_GT(atlas.Texels(), firstPage);
}

}  // namespace
}  // namespace engine
