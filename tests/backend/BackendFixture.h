#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/scene/OffscreenView.h"
#include "tests/support/EngineTest.h"

// A fresh runtime per test and one offscreen view per suite (contexts are slow on llvmpipe).
// The view renders what the runtime's scenes hold.
template <int W, int H>
class OffscreenTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        std::string error;
        view_ = engine::OffscreenView::Create({W, H}, &error).release();
        if (!view_) std::fprintf(stderr, "no offscreen view: %s\n", error.c_str());
    }
    static void TearDownTestSuite() {
        delete view_;
        view_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(view_, nullptr) << "no offscreen GL context";
        // The runtime lays out for the frame the view draws, as the window does.
        engine::Device::SetHeadlessScreen(false);
        view_->PrepareScreen();
    }
    void TearDown() override { engine::Device::SetHeadlessScreen(true); }

    engine::Image Capture() {
        view_->PrepareScreen();
        engine::Image img = view_->Capture();
        EXPECT_EQ(view_->glErrors(), 0);
        return img;
    }

    static inline engine::OffscreenView* view_ = nullptr;
};
