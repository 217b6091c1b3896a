#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/backend/gl/GlContext.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/render/Png.h"

namespace engine {

// One offscreen context and renderer for a whole suite (contexts are slow to make on
// llvmpipe). `Suite` only keeps each suite's pair apart.
template <class Suite>
class OffscreenGlSuite : public ::testing::Test {
protected:
    static void StartGl(int width, int height, const GlRendererOptions& options = {}) {
        width_ = width;
        height_ = height;
        std::string error;
        context_ = GlContext::CreateOffscreen(width, height, &error).release();
        if (!context_) {
            std::fprintf(stderr, "no offscreen GL context: %s\n", error.c_str());
            return;
        }
        std::printf("GL context: %s, renderer: %s, version: %s\n", context_->Kind().c_str(),
                    GlContext::RendererString().c_str(), GlContext::VersionString().c_str());
        renderer_ = new GlRenderer();
        if (!renderer_->Init(options)) {
            delete renderer_;
            renderer_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete context_;
        renderer_ = nullptr;
        context_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(context_, nullptr) << "offscreen GL context could not be created";
        ASSERT_NE(renderer_, nullptr) << "renderer failed to initialise";
        ASSERT_TRUE(context_->MakeCurrent());  // another suite may have made its own current
    }

    // Renders at the suite's size, checks for GL errors, and saves the picture when
    // CURBSIDE_TEST_PNG is set and a name is given.
    static Image RenderFrame(const RenderList& list, const char* png = nullptr) {
        renderer_->Render(list, {width_, height_});
        EXPECT_EQ(renderer_->Stats().glErrors, 0);
        Image img = renderer_->ReadPixels();
        if (png && std::getenv("CURBSIDE_TEST_PNG")) WritePng(png, img);
        return img;
    }

    // `list` behind an opaque panel over the whole frame: a loading screen in front of a scene.
    static RenderList Covered(RenderList list) {
        UiLayer panel;
        panel.canvasSize = {float(width_), float(height_)};
        UiQuad cover;
        cover.rect = {0.0f, 0.0f, float(width_), float(height_)};
        cover.color = {0.08f, 0.13f, 0.24f, 1.0f};
        panel.elements.push_back(cover);
        list.ui = {panel};
        return list;
    }

    static inline GlContext* context_ = nullptr;
    static inline GlRenderer* renderer_ = nullptr;
    static inline int width_ = 0, height_ = 0;
};

// A model matrix: placed at `p`, turned about y, then scaled.
inline glm::mat4 At(const glm::vec3& p, float yawDegrees = 0.0f,
                    const glm::vec3& scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

}  // namespace engine
