/*
 * Holds the CPU painter to GL's picture of the same UI. A table test builds one layer per row,
 * renders it through GL, paints it with SoftwareUiPainter onto black and measures the gap between
 * the two images. A second fixture does the same with the layers the running game leaves in its
 * render list, in the order OrderUi gives them. The painter needs a successful Init with the font
 * folder before it paints, and both pictures must be the same size to be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/soft/SoftwareUiPainter.h"
#include "engine/render/FrameFingerprint.h"
#include "engine/render/Png.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "tests/backend/BackendFixture.h"
#include "tests/backend/OffscreenGlSuite.h"
#include "tests/backend/PaintedDifference.h"

namespace engine {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Opaque black is what the painted image starts on, and the drawn count is measured against it.
const glm::u8vec4 kBlack{0, 0, 0, 255};

// How far the painter's picture is from GL's: pixels with a channel off by more than a few
// steps, the mean over all channels, and how many pixels either picture changed from the black
// it started on.
using Difference = PaintedDifference;
// The limits come from PaintedDifference, so both painting tests here judge by the same measure.
constexpr int kStrayPixels = Difference::kStrayPixels;
constexpr double kMeanStep = Difference::kMeanStep;

// Paints the layers one after another onto a single image, so the order of the list decides what
// blends over what.
Image Painted(SoftwareUiPainter& painter, const std::vector<const UiLayer*>& layers) {
    Image out(kWidth, kHeight, kBlack);
    for (const UiLayer* l : layers) painter.Paint(*l, out);
    return out;
}

// A picture with hard edges, soft gradients and see-through parts, so filtering, the mip level
// and straight alpha all show.
std::shared_ptr<Image> TestPicture(int w, int h) {
    auto img = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Squares of four texels: at (0,0) the sum is 0 and green is 220, at (4,0) it is 1 and
            // green is 40.
            const bool check = ((x / 4) + (y / 4)) % 2 == 0;
            // Runs from 0 at the left to exactly 255 at x = w - 1; the max keeps a picture one
            // texel wide from dividing by zero.
            const uint8_t r = static_cast<uint8_t>(255 * x / std::max(1, w - 1));
            const uint8_t g = check ? 220 : 40;
            const uint8_t b = static_cast<uint8_t>(255 * y / std::max(1, h - 1));
            // For 64x48: columns 0-15 are opaque, 16-31 half see-through, and from 32 on rows 0-23
            // are opaque and the rest fully clear. The colour goes on under the clear part, so
            // wrong filtering across that edge would show.
            const uint8_t a = x < w / 4 ? 255 : x < w / 2 ? 128 : y < h / 2 ? 255 : 0;
            img->SetPixel(x, y, {r, g, b, a});
        }
    return img;
}

UiQuad Quad(UiRect rect, glm::vec4 color) {
    UiQuad q;
    q.rect = rect;
    q.color = color;
    return q;
}

// Sets the fields the text rows share. Font, wrapping, clipping and line spacing keep their
// defaults, and rows that test those change them afterwards.
UiText Text(const std::string& words, UiRect box, TextAlign align, TextVAlign valign) {
    UiText t;
    t.text = words;
    t.fontSize = 48.0f;
    t.color = {1.0f, 0.9f, 0.3f, 1.0f};
    t.box = box;
    t.align = align;
    t.valign = valign;
    return t;
}

// GL is started once for the whole suite, while each test gets its own painter from the fixture.
class SoftwareUiPainterTest : public OffscreenGlSuite<SoftwareUiPainterTest> {
protected:
    static void SetUpTestSuite() {
        GlRendererOptions options;
        options.msaaSamples = 1;  // as on a software rasteriser, where the painter stands in
        StartGl(kWidth, kHeight, options);
    }
    void SetUp() override {
        OffscreenGlSuite::SetUp();
        // A fatal failure here keeps the test body from running, so a missing font folder is not
        // reported as dozens of picture differences.
        ASSERT_TRUE(painter_.Init(Assets::Root() + "/fonts"));
    }
    SoftwareUiPainter painter_;
};

// The elements come from a function, so they are built only when the row's turn comes. The name
// also serves as trace text and as the stem of the saved picture's file name.
struct Row {
    const char* name;
    std::function<std::vector<UiElement>()> elements;
};

// Each feature of a UI layer, drawn by GL and painted on the CPU on a 1920x1080 canvas shown at
// 1280x720 (so nothing lands on whole pixels by luck), must give the same picture.
TEST_F(SoftwareUiPainterTest, PaintsEachUiFeatureAsGlDrawsIt) {
    const auto picture = TestPicture(64, 48);
    // Must be registered before the rows run: the "picture by name" row gives only this name and
    // no image.
    TextureLibrary::Register("paint-test", TestPicture(40, 40));
    const glm::vec4 teal{0.1f, 0.7f, 0.6f, 1.0f};
    const std::vector<Row> rows = {
        {"plain",
         [&] {
             return std::vector<UiElement>{Quad({100, 120, 700, 300}, teal)};
         }},
        {"see-through over another",
         [&] {
             // The two overlap at x 400-800, y 200-420, so the 0.45 alpha is checked over teal and
             // over bare black.
             return std::vector<UiElement>{Quad({100, 120, 700, 300}, teal),
                                           Quad({400, 200, 600, 500}, {0.9f, 0.2f, 0.1f, 0.45f})};
         }},
        {"edges on pixel centres",
         [&] {
             // 150.75 canvas = 100.5 pixels: which pixel an edge through a centre belongs to.
             return std::vector<UiElement>{Quad({150.75f, 150.75f, 300.0f, 451.5f}, teal)};
         }},
        {"rounded corners",
         [&] {
             UiQuad q = Quad({200, 150, 900, 500}, {0.95f, 0.6f, 0.1f, 0.8f});
             q.cornerRadius = 90.0f;
             UiQuad small = Quad({1300, 300, 120, 60}, teal);
             small.cornerRadius = 200.0f;  // more than half the side: a pill
             return std::vector<UiElement>{q, small};
         }},
        {"rotated about a pivot",
         [&] {
             // The pivot lies on a corner of the quad, so the turn also moves its middle; a wrong
             // pivot shifts the whole shape.
             UiQuad q = Quad({600, 300, 500, 200}, teal);
             q.rotation = 30.0f;
             q.pivot = {0.0f, 1.0f};
             return std::vector<UiElement>{q};
         }},
        {"rotated, rounded and textured",
         [&] {
             UiQuad q = Quad({700, 250, 480, 360}, glm::vec4(1.0f));
             q.image = picture;
             q.rotation = -20.0f;
             q.cornerRadius = 60.0f;
             return std::vector<UiElement>{q};
         }},
        {"picture drawn smaller",
         [&] {
             // 90 canvas units are 60 pixels, about 4.3 texels to a pixel, and 200 units are 133
             // pixels, about 1.9. The two quads therefore ask for different mip levels of one
             // picture.
             const auto big = TestPicture(256, 256);
             UiQuad q = Quad({300, 300, 90, 90}, glm::vec4(1.0f));
             q.image = big;
             UiQuad q2 = Quad({600, 300, 200, 200}, {1.0f, 1.0f, 1.0f, 0.7f});
             q2.image = big;
             return std::vector<UiElement>{q, q2};
         }},
        {"picture drawn bigger",
         [&] {
             UiQuad q = Quad({200, 100, 960, 720}, glm::vec4(1.0f));
             q.image = picture;
             // The grey goes first, so the picture's clear part must show grey instead of the
             // black that an unpainted pixel would have.
             return std::vector<UiElement>{Quad({0, 0, 1920, 1080}, {0.3f, 0.3f, 0.3f, 1.0f}), q};
         }},
        {"part of a picture, tinted",
         [&] {
             UiQuad q = Quad({300, 200, 600, 600}, {0.6f, 0.8f, 1.0f, 1.0f});
             q.image = picture;
             q.uvRect = {0.25f, 0.1f, 0.5f, 0.6f};
             return std::vector<UiElement>{q};
         }},
        {"picture repeated",
         [&] {
             UiQuad q = Quad({100, 100, 1500, 800}, glm::vec4(1.0f));
             q.image = picture;
             // Coordinates beyond 1 must wrap round: three copies along one axis and two along the
             // other. Clamping would smear the edge texels instead.
             q.uvRect = {0.0f, 0.0f, 3.0f, 2.0f};
             return std::vector<UiElement>{q};
         }},
        {"picture by name",
         [&] {
             UiQuad q = Quad({500, 400, 300, 300}, glm::vec4(1.0f));
             q.textureName = "paint-test";
             return std::vector<UiElement>{q};
         }},
        {"clipped",
         [&] {
             UiQuad q = Quad({100, 100, 900, 700}, teal);
             q.clip = true;
             // The x edge falls on 400.5 * 2/3 = 267 pixels exactly, the y edge on about 166.8,
             // between pixels. The height reaches past the quad and the canvas, so the clip must
             // also cope with being larger than what it cuts.
             q.clipRect = {400.5f, 250.25f, 333.0f, 1000.0f};
             return std::vector<UiElement>{q};
         }},
        {"camera picture left out",
         [&] {
             // Neither side may draw this quad. The teal one stands clear of it and gives the row
             // its drawn pixels.
             UiQuad cam = Quad({100, 100, 600, 400}, glm::vec4(1.0f));
             cam.renderTarget = 3;
             return std::vector<UiElement>{Quad({900, 100, 300, 300}, teal), cam};
         }},
        {"text in a font that is not there",
         [&] {
             UiText t =
                 Text("Nothing to see", {100, 100, 900, 300}, TextAlign::Left, TextVAlign::Top);
             t.font = "NoSuchFont";
             // The quad keeps the row above the drawn minimum when the text leaves no pixels.
             return std::vector<UiElement>{Quad({900, 100, 300, 300}, teal), t};
         }},
        {"text left, top",
         [&] {
             return std::vector<UiElement>{Text("Buckle up, then drive.", {100, 100, 900, 300},
                                                TextAlign::Left, TextVAlign::Top)};
         }},
        {"text centred and wrapped",
         [&] {
             // Wrapping is left at its default here, and the box matches the quad, so line breaks
             // and centring are both measured against it.
             return std::vector<UiElement>{
                 Quad({400, 200, 700, 600}, {0.1f, 0.15f, 0.3f, 1.0f}),
                 Text("Stop fully at a stop sign, then look both ways.", {400, 200, 700, 600},
                      TextAlign::Center, TextVAlign::Middle)};
         }},
        {"text right, bottom, spaced lines",
         [&] {
             UiText t = Text("Give way\nto pedestrians", {200, 200, 1400, 700}, TextAlign::Right,
                             TextVAlign::Bottom);
             t.lineSpacing = 1.6f;
             return std::vector<UiElement>{t};
         }},
        {"text clipped, unwrapped",
         [&] {
             UiText t = Text("A line far too long for its box, running on and on",
                             {100, 400, 600, 80}, TextAlign::Left, TextVAlign::Top);
             t.wrap = false;
             t.clip = true;
             // The box ends at x 700 but the clip at 800, so the unwrapped line must run out of
             // its box and be cut 100 units later.
             t.clipRect = {100, 380, 700, 50};
             return std::vector<UiElement>{t};
         }},
        {"text see-through, bold, accents",
         [&] {
             // The accented letter and the euro sign take several bytes each in UTF-8, so reading
             // the text byte by byte would give wrong glyphs.
             UiText t = Text("Café CURBSIDE 12€", {150, 300, 1600, 200}, TextAlign::Center,
                             TextVAlign::Top);
             t.font = "DejaVuSans-Bold";
             t.fontSize = 96.0f;
             t.color = {0.3f, 0.8f, 1.0f, 0.55f};
             return std::vector<UiElement>{Quad({0, 0, 1920, 1080}, {0.9f, 0.9f, 0.85f, 1.0f}), t};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UiLayer layer;
        // 1280/1920 and 720/1080 are both 2/3, so the canvas scales evenly: 300 units become 200
        // pixels.
        layer.canvasSize = {1920.0f, 1080.0f};
        layer.elements = row.elements();
        RenderList list;
        list.ui = {layer};
        const Image gl = RenderFrame(list);
        const Image painted = Painted(painter_, {&layer});
        std::string file = row.name;
        std::replace(file.begin(), file.end(), ' ', '-');
        SavePaintedWhenAsked(file, gl, painted);
        const Difference d = Difference::Of(gl, painted);
        // Two empty pictures would agree perfectly, so the row must also prove that something was
        // drawn.
        EXPECT_GT(d.drawn, 1000) << "the row must draw something";
        // The stray count catches a few badly wrong pixels, such as a shifted edge; the mean
        // catches a slight error spread over a wide area.
        EXPECT_LE(d.stray, kStrayPixels);
        EXPECT_LE(d.mean, kMeanStep);
    }
}

// Init has to report the missing folder through its result, which the fixtures rely on.
TEST(SoftwareUiPainter, DoesNotStartWithoutItsFontFolder) {
    SoftwareUiPainter painter;
    EXPECT_FALSE(painter.Init(Assets::Root() + "/no-such-fonts"));
}

class LaunchingScreenPaintTest : public OffscreenTest<1280, 720> {};

// The game's real first picture, the "Menu" scene's launching screen on its first frame, painted
// on the CPU from the very layers GL draws it from.
TEST_F(LaunchingScreenPaintTest, PaintsTheFirstFrameAsGlDrawsIt) {
    SceneManager::SetFlow("mode");
    SceneManager::Get()->LoadNow("Menu");
    Frames(1);
    const Image gl = Capture();
    const RenderList& list = view_->view().list();
    // The painter knows only UI layers. If they did not cover the frame, GL's picture would hold
    // scene pixels that the painter cannot produce, and the comparison would mean nothing.
    ASSERT_TRUE(OrderUi(list).covered) << "the launching screen should cover the menu";
    SoftwareUiPainter painter;
    ASSERT_TRUE(painter.Init(Assets::Root() + "/fonts"));
    Image painted(gl.Width(), gl.Height(), kBlack);
    // OrderUi's order matters, since each layer blends over the ones before it.
    for (const UiLayer* layer : OrderUi(list).layers) painter.Paint(*layer, painted);
    SavePaintedWhenAsked("launching", gl, painted);
    const Difference d = Difference::Of(gl, painted);
    // A covering screen leaves no pixel untouched, so the count must equal the whole frame: 1280 *
    // 720 = 921600.
    EXPECT_EQ(d.drawn, gl.Width() * gl.Height());
    EXPECT_LE(d.stray, kStrayPixels);
    EXPECT_LE(d.mean, kMeanStep);
}

}  // namespace
}  // namespace engine
