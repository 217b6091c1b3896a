#include "engine/ui/RectTransform.h"
#include "tests/ui/UiTestScene.h"

using engine::ui::Rect;
using engine::ui::RectTransform;

namespace {
struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect atReference;  // canvas units on a 1920x1080 canvas
};

const LayoutCase kCases[] = {
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"centred pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {860, 490, 200, 100}},
    {"top-right with inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1710, 970, 200, 100}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     {20, 20, 1880, 1040}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30, 1920, 120}},
};
}  // namespace

// The same widget at two window sizes of the reference shape: its screen rectangle scales
// with the window, so menus keep their layout.
TEST_F(UiTest, AnchorsAndPivotsGiveTheRectangleAtTwoWindowSizes) {
    auto* canvas = MakeCanvas();
    for (const auto& c : kCases) {
        auto* go = MakeRect(c.what, canvas, c.pos, c.size);
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin, rt->anchorMax = c.anchorMax, rt->pivot = c.pivot;
        for (float scale : {1.0f, 0.5f}) {
            engine::Device::SetScreenSize(static_cast<int>(1920 * scale),
                                          static_cast<int>(1080 * scale));
            Rect r = rt->GetWorldRect();
            SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
            EXPECT_NEAR(r.x, c.atReference.x * scale, 1e-3f);
            EXPECT_NEAR(r.y, c.atReference.y * scale, 1e-3f);
            EXPECT_NEAR(r.width, c.atReference.width * scale, 1e-3f);
            EXPECT_NEAR(r.height, c.atReference.height * scale, 1e-3f);
            EXPECT_NEAR(rt->rect().width, c.atReference.width, 1e-3f)
                << "local size stays in canvas units";
        }
    }
}

// A nested child lays out inside its parent's rectangle, and a window of another shape
// widens the canvas rather than squashing it (matching the height here).
TEST_F(UiTest, ChildLayoutFollowsParentOnAWindowOfAnotherShape) {
    auto* canvas = MakeCanvas();
    canvas->GetComponent<engine::ui::Canvas>()->matchWidthOrHeight = 1.0f;
    engine::Device::SetScreenSize(1280, 540);  // half height, two thirds of the width
    auto* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->anchorMax = {1, 1};  // fills the canvas
    auto* child = MakeRect("Child", panel, {0, 0}, {100, 100});
    auto* crt = child->GetComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = crt->pivot = {1, 0};
    // Canvas: 540 px high over 1080 units, so 2560 units wide; the child sits at its right edge.
    EXPECT_NEAR(canvas->GetComponent<engine::ui::Canvas>()->size().x, 2560.0f, 1e-2f);
    Rect r = crt->GetWorldRect();
    EXPECT_NEAR(r.x, 1280.0f - 50.0f, 1e-3f);
    EXPECT_NEAR(r.width, 50.0f, 1e-3f);
    crt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.0f);
    EXPECT_NEAR(crt->GetWorldRect().width, 150.0f, 1e-3f);
}

// An expanding canvas keeps the whole reference frame on screen whatever the window's shape:
// in a narrow window it grows taller, in a wide one wider, and a centred 1920-wide row fits.
TEST_F(UiTest, AnExpandingCanvasAlwaysHoldsTheReferenceFrame) {
    auto* canvas = MakeCanvas();
    auto* c = canvas->GetComponent<engine::ui::Canvas>();
    c->expand = true;
    auto* row = MakeRect("Row", canvas, {0, 0}, {1920, 200});
    auto* rt = row->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    struct Case {
        int w, h;
        glm::vec2 canvasSize;
    } cases[] = {
        {900, 700, {1920, 1493.33f}}, {2560, 1080, {2560, 1080}}, {1920, 1080, {1920, 1080}}};
    for (const auto& k : cases) {
        engine::Device::SetScreenSize(k.w, k.h);
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        EXPECT_NEAR(c->size().x, k.canvasSize.x, 0.1f);
        EXPECT_NEAR(c->size().y, k.canvasSize.y, 0.1f);
        Rect r = rt->GetWorldRect();
        EXPECT_GE(r.x, -1e-3f);
        EXPECT_LE(r.x + r.width, static_cast<float>(k.w) + 1e-3f);
    }
}
