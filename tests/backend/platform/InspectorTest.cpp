#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/gl/SdlGlContext.h"
#include "engine/backend/platform/Inspector.h"
#include "tests/support/Display.h"

using namespace engine;

namespace {

// A press that jumps onto a panel in one frame must be the inspector's, whatever ImGui's
// hover flag from the frame before says; a press beside the panels is the game's.
TEST(Inspector, CoversItsPanelsAsDrawnAndNothingElse) {
    SKIP_WITHOUT_DISPLAY();
    std::string error;
    auto context = SdlGlContext::Create("Curbside inspector test", 1280, 720, false, &error);
    ASSERT_NE(context, nullptr) << error;
    Inspector inspector;
    ASSERT_TRUE(inspector.Init(context->Window(), SDL_GL_GetCurrentContext()));
    EXPECT_FALSE(inspector.Covers({20.0f, 20.0f})) << "nothing is drawn yet";
    inspector.Draw();
    struct Case {
        glm::vec2 point;
        bool covered;
    };
    // The object tree from x 12 to 432, the fields from 444 to 904, both from y 12 to 572.
    for (const Case c :
         {Case{{20.0f, 20.0f}, true}, Case{{431.0f, 571.0f}, true}, Case{{600.0f, 300.0f}, true},
          Case{{438.0f, 300.0f}, false}, Case{{1000.0f, 300.0f}, false},
          Case{{20.0f, 600.0f}, false}, Case{{5.0f, 5.0f}, false}})
        EXPECT_EQ(inspector.Covers(c.point), c.covered) << c.point.x << "," << c.point.y;
}

}  // namespace
