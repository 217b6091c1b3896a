#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/gl/SdlGlContext.h"
#include "tests/support/Display.h"

namespace engine {
namespace {

// The largest difference of a colour channel between two pictures of one size.
int LargestDifference(const Image& a, const Image& b) {
    int most = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const glm::ivec4 d =
                glm::abs(glm::ivec4(a.GetPixel(x, y)) - glm::ivec4(b.GetPixel(x, y)));
            most = std::max({most, d.r, d.g, d.b});
        }
    return most;
}

// The window path: render, present to framebuffer 0, and find the frame there before the swap.
TEST(SdlWindowPresent, FrameReachesTheWindowFramebuffer) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto context = SdlGlContext::Create("Curbside test", 320, 200, false, &error);
    ASSERT_NE(context, nullptr) << error;
    EXPECT_TRUE(context->HasWindow());
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Init());
    RenderList list;
    RenderCamera cam;
    cam.clear = CameraClear::SolidColor;
    cam.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    cam.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    list.cameras.push_back(cam);
    const glm::ivec2 size = context->DrawableSize();
    renderer.Render(list, size);
    renderer.Present(size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    uint8_t left[4] = {}, right[4] = {};
    glReadPixels(size.x / 4, size.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, left);
    glReadPixels(size.x * 3 / 4, size.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, right);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[2], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    context->SwapBuffers();
}

// Drawn straight into the window: a portrait frame inside a landscape window, the 3D at full
// and at half size, after a frame that filled the whole window with white. The bars are black
// again, the scene fills the frame, the UI's corner and clip sit in the frame, not the window,
// and ReadPixels gives the frame alone.
TEST(SdlWindowPresent, AFrameDrawnIntoTheWindowSitsInItsRectangle) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto context = SdlGlContext::Create("Curbside test", 320, 200, false, &error);
    ASSERT_NE(context, nullptr) << error;
    GlRendererOptions options;
    options.msaaSamples = 1;  // multisampled frames go through the renderer's own target
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Init(options));
    const glm::ivec2 window = context->DrawableSize();
    ASSERT_EQ(window, glm::ivec2(320, 200));
    auto readWindow = [](int x, int yFromTop) {
        glm::u8vec4 p{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(x, 200 - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p[0]);
        return glm::ivec3(p);
    };
    const glm::ivec3 black(0), blue(0, 0, 255), red(255, 0, 0), green(0, 255, 0);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE("scene scale " + std::to_string(scale));
        RenderList white;
        RenderCamera all;
        all.clear = CameraClear::SolidColor;
        all.clearColor = glm::vec4(1.0f);
        white.cameras.push_back(all);
        renderer.DrawIntoWindow(window, {0, 0, 320, 200});
        renderer.Render(white, window);
        ASSERT_EQ(readWindow(10, 100), glm::ivec3(255));

        RenderList list;
        RenderCamera cam;
        cam.clear = CameraClear::SolidColor;
        cam.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
        list.cameras.push_back(cam);
        list.sceneScale = scale;
        UiLayer ui;
        ui.canvasSize = {120.0f, 200.0f};
        UiQuad corner;
        corner.rect = {0.0f, 0.0f, 20.0f, 20.0f};
        corner.color = {1.0f, 0.0f, 0.0f, 1.0f};
        UiQuad clipped;
        clipped.rect = {60.0f, 100.0f, 60.0f, 40.0f};
        clipped.color = {0.0f, 1.0f, 0.0f, 1.0f};
        clipped.clip = true;
        clipped.clipRect = {60.0f, 100.0f, 30.0f, 40.0f};  // its left half
        ui.elements = {corner, clipped};
        list.ui.push_back(ui);
        renderer.DrawIntoWindow(window, {100, 0, 120, 200});
        renderer.Render(list, {120, 200});
        EXPECT_EQ(renderer.Stats().glErrors, 0);
        EXPECT_EQ(readWindow(50, 100), black) << "left bar";
        EXPECT_EQ(readWindow(270, 100), black) << "right bar";
        EXPECT_EQ(readWindow(5, 5), black) << "the corner quad is not at the window's corner";
        EXPECT_EQ(readWindow(105, 5), red) << "the corner quad at the frame's corner";
        EXPECT_EQ(readWindow(160, 60), blue) << "the scene inside the frame";
        EXPECT_EQ(readWindow(170, 120), green) << "inside the clip";
        EXPECT_EQ(readWindow(200, 120), blue) << "clipped away";
        const Image img = renderer.ReadPixels();
        ASSERT_EQ(img.Width(), 120);
        ASSERT_EQ(img.Height(), 200);
        EXPECT_EQ(glm::ivec3(img.GetPixel(5, 5)), red);
        EXPECT_EQ(glm::ivec3(img.GetPixel(60, 60)), blue);
        renderer.Present(window, {100, 0, 120, 200});  // nothing left to copy
        EXPECT_EQ(readWindow(105, 5), red);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        context->SwapBuffers();
    }
}

// The 3D stretched into the window: a copy where it is at full size, filtered where it is
// scaled up, so the hard edge between two cameras' halves comes out sharp or blended.
TEST(SdlWindowPresent, TheSceneIsCopiedAtFullSizeAndFilteredWhenScaledUp) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto context = SdlGlContext::Create("Curbside test", 320, 200, false, &error);
    ASSERT_NE(context, nullptr) << error;
    const glm::ivec2 window = context->DrawableSize();
    ASSERT_EQ(window, glm::ivec2(320, 200));
    auto readWindow = [](int x, int y) {
        glm::u8vec4 p{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p[0]);
        return glm::ivec3(p);
    };
    const glm::ivec3 red(255, 0, 0), blue(0, 0, 255);
    auto blended = [](glm::ivec3 c) { return c.r > 0 && c.r < 255 && c.b > 0 && c.b < 255; };
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE("scene scale " + std::to_string(scale));
        GlRendererOptions options;
        options.msaaSamples = 1;
        GlRenderer renderer;  // a new one each time: no UI kept from the row before
        ASSERT_TRUE(renderer.Init(options));
        RenderList list;
        RenderCamera all, left;
        all.clear = left.clear = CameraClear::SolidColor;
        all.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
        left.clearColor = {1.0f, 0.0f, 0.0f, 1.0f};
        left.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
        left.depth = 1.0f;
        list.cameras = {all, left};
        list.sceneScale = scale;
        renderer.DrawIntoWindow(window, {0, 0, 320, 200});
        renderer.Render(list, window);
        EXPECT_EQ(renderer.Stats().glErrors, 0);
        EXPECT_EQ(readWindow(150, 100), red);
        EXPECT_EQ(readWindow(170, 100), blue);
        if (scale == 1.0f) {
            EXPECT_EQ(readWindow(159, 100), red) << "the last pixel of the left half";
            EXPECT_EQ(readWindow(160, 100), blue) << "the first of the right";
        } else {
            for (int x : {159, 160}) {
                const glm::ivec3 c = readWindow(x, 100);
                EXPECT_TRUE(blended(c)) << "at " << x << ": " << c.r << ", " << c.g << ", " << c.b;
            }
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        context->SwapBuffers();
    }
}

// A UI that stays the same is kept and laid over the stretched scene in one pass: the picture
// is the one the UI drawn over the scene gives, a change of the UI shows on its very frame, and
// a UI showing a camera's picture follows that picture although the UI itself is unchanged.
TEST(SdlWindowPresent, AKeptUiLooksAsTheUiDrawnOverTheSceneAndFollowsEveryChange) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto context = SdlGlContext::Create("Curbside test", 320, 200, false, &error);
    ASSERT_NE(context, nullptr) << error;
    GlRendererOptions options;
    options.msaaSamples = 1;
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Init(options));
    const glm::ivec2 window = context->DrawableSize();
    ASSERT_EQ(window, glm::ivec2(320, 200));
    const glm::ivec4 frame{0, 0, 320, 200};

    // A scene with a gradient of colour, so the stretch's filtering shows in the comparison.
    RenderList list;
    RenderCamera cam;
    cam.clear = CameraClear::SolidColor;
    cam.clearColor = {0.1f, 0.3f, 0.6f, 1.0f};
    cam.viewport = {0.0f, 0.0f, 0.7f, 1.0f};
    list.cameras.push_back(cam);
    RenderCamera other = cam;
    other.clearColor = {0.9f, 0.6f, 0.2f, 1.0f};
    other.viewport = {0.7f, 0.0f, 0.3f, 1.0f};
    other.depth = 1.0f;
    list.cameras.push_back(other);
    list.sceneScale = 0.67f;
    UiLayer ui;
    ui.canvasSize = {320.0f, 200.0f};
    UiQuad panel;  // opaque, rounded: its inside is UI only, its corners need both
    panel.rect = {10.0f, 10.0f, 120.0f, 80.0f};
    panel.color = {0.2f, 0.8f, 0.3f, 1.0f};
    panel.cornerRadius = 12.0f;
    UiQuad veil;  // see-through over both cameras' pictures
    veil.rect = {150.0f, 100.0f, 160.0f, 60.0f};
    veil.color = {1.0f, 1.0f, 1.0f, 0.4f};
    UiText label;
    label.text = "PLAY";
    label.fontSize = 28.0f;
    label.box = {20.0f, 120.0f, 120.0f, 40.0f};
    UiQuad badge;  // beside the panel over part of its height: its rows are packed apart
    badge.rect = {130.0f, 40.0f, 40.0f, 30.0f};
    badge.color = {0.9f, 0.1f, 0.1f, 0.5f};
    ui.elements = {panel, veil, label, badge};
    list.ui.push_back(ui);

    auto draw = [&](const RenderList& l) {
        renderer.DrawIntoWindow(window, frame);
        renderer.Render(l, window);
        EXPECT_EQ(renderer.Stats().glErrors, 0);
        const Image img = renderer.ReadPixels();
        context->SwapBuffers();
        return img;
    };

    auto near = [](glm::u8vec4 got, glm::ivec3 want) {
        const glm::ivec3 d = glm::abs(glm::ivec3(got) - want);
        return std::max({d.r, d.g, d.b}) <= 1;
    };

    const Image drawnOver = draw(list);  // the first sight of this UI: drawn over the scene
    EXPECT_GT(renderer.Stats().uiDrawCalls, 0);
    const Image kept = draw(list);  // the same UI again: kept, and laid over in one pass
    EXPECT_GT(renderer.Stats().uiDrawCalls, 0) << "drawn once into the kept picture";
    const Image keptAgain = draw(list);
    EXPECT_EQ(renderer.Stats().uiDrawCalls, 0) << "nothing of the UI is drawn again";
    // Blending in two steps rounds twice: within a step or two of 255.
    EXPECT_LE(LargestDifference(drawnOver, kept), 2);
    EXPECT_EQ(LargestDifference(kept, keptAgain), 0);
    EXPECT_TRUE(near(kept.GetPixel(70, 50), {51, 204, 77})) << "inside the panel";
    // Only the tiles showing UI are kept: the panel, the label and the veil leave the rest.
    const int64_t keptTexels = renderer.Stats().keptUiTexels;
    EXPECT_GT(keptTexels, 0);
    EXPECT_LT(keptTexels, 320 * 200 * 3 / 4) << "the whole frame's picture is not kept";

    // The panel turns red: that very frame shows it.
    RenderList changed = list;
    std::get<UiQuad>(changed.ui[0].elements[0]).color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(near(draw(changed).GetPixel(70, 50), {255, 0, 0}));
    EXPECT_EQ(renderer.Stats().keptUiTexels, 0) << "a UI drawn over directly keeps nothing";
    EXPECT_TRUE(near(draw(changed).GetPixel(70, 50), {255, 0, 0})) << "and once it is kept";

    // The scene changes under the kept UI: it shows through the veil at once.
    RenderList sceneMoved = changed;
    sceneMoved.cameras[0].clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    const Image dark = draw(sceneMoved);
    EXPECT_EQ(renderer.Stats().uiDrawCalls, 0) << "the UI itself did not change";
    EXPECT_TRUE(near(dark.GetPixel(160, 130), glm::ivec3(102))) << "white at 0.4 over black";

    // A UI showing a camera's picture: the picture changes, the UI does not.
    RenderList mirror = list;
    RenderCamera target;
    target.clear = CameraClear::SolidColor;
    target.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    target.targetTexture = 7;
    target.targetSize = {16, 16};
    mirror.cameras.push_back(target);
    UiQuad picture;
    picture.rect = {200.0f, 20.0f, 60.0f, 60.0f};
    picture.renderTarget = 7;
    mirror.ui[0].elements.push_back(picture);
    draw(mirror);
    EXPECT_TRUE(near(draw(mirror).GetPixel(230, 50), {0, 0, 255}));
    mirror.cameras.back().clearColor = {1.0f, 1.0f, 0.0f, 1.0f};
    EXPECT_TRUE(near(draw(mirror).GetPixel(230, 50), {255, 255, 0}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A window whose back buffer keeps the last frame (the software rasteriser's here): under an
// unchanged UI each frame draws again only the tiles where the 3D changed, and what the window
// then holds is, frame after frame, the picture a renderer drawing everything gives.
TEST(SdlWindowPresent, AWindowKeepingItsFrameRedrawsOnlyWhatChangedAndShowsTheWholePicture) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto context = SdlGlContext::Create("Curbside test", 320, 200, false, &error);
    ASSERT_NE(context, nullptr) << error;
    GlRendererOptions options;
    options.msaaSamples = 1;
    GlRenderer window, reference;  // the reference draws every frame whole, in its own target
    ASSERT_TRUE(window.Init(options));
    ASSERT_TRUE(reference.Init(options));
    const glm::ivec2 size = context->DrawableSize();
    ASSERT_EQ(size, glm::ivec2(320, 200));
    const int whole = size.x * size.y;

    UiLayer ui;
    ui.canvasSize = {320.0f, 200.0f};
    UiQuad panel;
    panel.rect = {10.0f, 10.0f, 100.0f, 180.0f};
    panel.color = {0.2f, 0.8f, 0.3f, 1.0f};
    panel.cornerRadius = 10.0f;
    UiQuad veil;
    veil.rect = {120.0f, 40.0f, 190.0f, 50.0f};
    veil.color = {1.0f, 1.0f, 1.0f, 0.4f};
    UiText label;
    label.text = "GARAGE";
    label.fontSize = 24.0f;
    label.box = {20.0f, 20.0f, 90.0f, 30.0f};
    // A see-through strip from top to bottom through the veil, where the border moves: its
    // changed tiles line up in rows packed apart (above, in and below the veil).
    UiQuad strip;
    strip.rect = {140.0f, 0.0f, 30.0f, 200.0f};
    strip.color = {0.1f, 0.1f, 0.1f, 0.3f};
    ui.elements = {panel, veil, label, strip};
    // Two cameras side by side whose border moves a few pixels a frame, or stands still.
    auto frameWithBorderAt = [&](float border) {
        RenderList list;
        RenderCamera left;
        left.clear = CameraClear::SolidColor;
        left.clearColor = {0.1f, 0.2f, 0.7f, 1.0f};
        left.viewport = {0.0f, 0.0f, border, 1.0f};
        RenderCamera right = left;
        right.clearColor = {0.8f, 0.5f, 0.1f, 1.0f};
        right.viewport = {border, 0.0f, 1.0f - border, 1.0f};
        right.depth = 1.0f;
        list.cameras = {left, right};
        list.sceneScale = 0.67f;
        list.ui.push_back(ui);
        return list;
    };
    struct Step {
        float border;
        bool reuse;
        // "first" (a UI seen once is drawn over, nothing composed), or "whole", "part" or
        // "none" of the frame composed
        const char* expect;
    };
    const std::vector<Step> steps = {
        {0.50f, true, "first"}, {0.50f, true, "whole"}, {0.52f, true, "part"},
        {0.55f, true, "part"},  {0.55f, true, "none"},  {0.60f, false, "whole"},
        {0.61f, true, "whole"}, {0.62f, true, "part"},  {0.40f, true, "part"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const RenderList list = frameWithBorderAt(steps[i].border);
        window.DrawIntoWindow(size, {0, 0, size.x, size.y});
        window.ReuseWindowPicture(steps[i].reuse);
        window.Render(list, size);
        const Image shown = window.ReadPixels();
        const int composed = window.Stats().composedPixels;
        context->SwapBuffers();
        reference.Render(list, size);
        EXPECT_LE(LargestDifference(shown, reference.ReadPixels()), 2);
        const std::string expect = steps[i].expect;
        if (expect == "first") {
            EXPECT_EQ(composed, -1) << "a UI seen once is drawn over";
        } else if (expect == "whole") {
            EXPECT_EQ(composed, whole);
        } else if (expect == "part") {
            EXPECT_GT(composed, 0);
            EXPECT_LT(composed, whole / 2);
        } else if (expect == "none") {
            EXPECT_EQ(composed, 0);
        } else {
            ADD_FAILURE() << "a step expects \"" << expect << "\", which checks nothing";
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
