#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/gl/SdlGlContext.h"
#include "tests/support/Display.h"

namespace engine {
namespace {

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

}  // namespace
}  // namespace engine
