#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"

using engine::Input;

// A player holding anything keeps the window at its full rate; letting go of everything, or a
// stick back at rest, does not.
TEST(InputHeld, AnyHeldKeyButtonPointerOrAxisCountsAndReleasingAllEndsIt) {
    const struct {
        const char* what;
        std::function<void()> press, release;
    } rows[] = {
        {"key", [] { Input::InjectKey("w", true); }, [] { Input::InjectKey("w", false); }},
        {"button", [] { Input::InjectButton("Submit", true); },
         [] { Input::InjectButton("Submit", false); }},
        {"mouse",
         [] {
             Input::InjectPointerDown(0, {10, 10});
         },
         [] { Input::InjectPointerUp(0); }},
        {"finger",
         [] {
             Input::InjectPointerDown(3, {10, 10});
         },
         [] { Input::InjectPointerUp(3); }},
        {"trigger", [] { Input::InjectAxis("Vertical", 0.4f); },
         [] { Input::InjectAxis("Vertical", 0.0f); }},
        {"stick", [] { Input::InjectAxis("Horizontal", -1.0f); },
         [] { Input::InjectAxis("Horizontal", 0.0f); }},
    };
    for (const auto& r : rows) {
        Input::Reset();
        Input::InjectPointerMove(0, {50, 50});  // a mouse that only hovers holds nothing
        Input::BeginFrame();
        EXPECT_FALSE(Input::anythingHeld()) << r.what;
        r.press();
        Input::BeginFrame();
        EXPECT_TRUE(Input::anythingHeld()) << r.what;
        Input::BeginFrame();
        EXPECT_TRUE(Input::anythingHeld()) << r.what << " still held a frame later";
        r.release();
        Input::BeginFrame();
        Input::BeginFrame();  // a finger lifted ends on the frame after
        EXPECT_FALSE(Input::anythingHeld()) << r.what;
    }
    Input::Reset();
}
