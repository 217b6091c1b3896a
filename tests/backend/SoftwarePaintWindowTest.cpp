#include <gtest/gtest.h>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/gl/SdlGlContext.h"
#include "engine/backend/scene/SceneRenderer.h"
#include "engine/backend/scene/SceneView.h"
#include "engine/backend/soft/SoftwareUiPainter.h"
#include "engine/render/FrameFingerprint.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "tests/backend/PaintedDifference.h"
#include "tests/support/Display.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class SoftwarePaintWindowTest : public EngineTest {
protected:
    void TearDown() override { Device::SetHeadlessScreen(true); }
};

// A window shows the painter's picture before GL is up, then GL's first frame drawn straight
// into it: the two must be the same picture, or the hand-over shows as a jump. Drawn into the
// window, GL may take the other row of an edge through pixel centres than in its own target, so
// the layers are drawn the way the window draws them, not offscreen.
TEST_F(SoftwarePaintWindowTest, TheLaunchingScreenPaintedMatchesGlDrawnIntoTheWindow) {
    SKIP_WITHOUT_DISPLAY();
    constexpr int kW = 960, kH = 540;
    std::string error;
    auto context = SdlGlContext::Create("Curbside test", kW, kH, false, &error);
    ASSERT_NE(context, nullptr) << error;
    const glm::ivec2 window = context->DrawableSize();
    ASSERT_EQ(window, glm::ivec2(kW, kH));
    GlRendererOptions options;
    options.msaaSamples = 1;  // as on a software rasteriser, where the window is drawn straight
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Init(options));
    SoftwareUiPainter painter;
    ASSERT_TRUE(painter.Init(Assets::Root() + "/fonts"));

    Device::SetHeadlessScreen(false);
    SceneView::SetScreen(window);
    SceneManager::SetFlow("mode");
    SceneManager::Get()->LoadNow("Menu");
    Frames(1);
    RenderList launching;
    SceneRenderer bridge;
    bridge.Build(launching);

    // A rectangle whose four edges pass through pixel centres (a canvas the window's size).
    RenderList edges;
    UiLayer layer;
    layer.canvasSize = glm::vec2(window);
    UiQuad q;
    q.rect = {100.5f, 60.5f, 300.0f, 201.0f};
    q.color = {0.1f, 0.7f, 0.6f, 1.0f};
    layer.elements = {q};
    edges.ui = {layer};

    for (const auto& [name, list] : {std::pair{"launching", &launching}, {"edges", &edges}}) {
        SCOPED_TRACE(name);
        renderer.DrawIntoWindow(window, {0, 0, kW, kH});
        renderer.Render(*list, window);
        ASSERT_EQ(renderer.Stats().glErrors, 0);
        const Image gl = renderer.ReadPixels();
        ASSERT_EQ(gl.Width(), kW);
        Image painted(kW, kH, {0, 0, 0, 255});
        for (const UiLayer* l : OrderUi(*list).layers) painter.Paint(*l, painted);
        SavePaintedWhenAsked(std::string("window-") + name, gl, painted);
        const PaintedDifference d = PaintedDifference::Of(gl, painted);
        EXPECT_GT(d.drawn, 10000);
        EXPECT_LE(d.stray, PaintedDifference::kStrayPixels);
        EXPECT_LE(d.mean, PaintedDifference::kMeanStep);
        context->SwapBuffers();
    }
}

}  // namespace
}  // namespace engine
