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

}  // namespace
}  // namespace engine
