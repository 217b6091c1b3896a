// HUD controls slide in from off screen each time they are switched on.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/gameplay/UI_SlideIn.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Value;

class SlideInTest : public EngineTest {};

// Each row loads a new scene and follows one control through showing, settling, showing again and
// closing.
TEST_F(SlideInTest, EachEdgeStartsOffScreenAndEasesBackToTheSetUpPlace) {
    struct Row {
        const char* type;
        // Canvas size plus the set-up coordinate, negated for bottom and left: -(1080 + 200) =
        // -1280 and -(1920 + 100) = -2020. The other axis keeps its value.
        glm::vec2 jump;  // from a set-up place of (100, 200) on a 1920 x 1080 canvas
    } rows[] = {{"FromBottom", {100, -1280}},
                {"FromTop", {100, 1280}},
                {"FromLeft", {-2020, 200}},
                {"FromRight", {2020, 200}}};
    for (const Row& r : rows) {
        Load({{"objects",
               Value::array(
                   {{{"name", "C"},
                     {"active", false},
                     {"components", Value::array({{{"type", "RectTransform"},
                                                   {"anchoredPosition", Value::array({100, 200})}},
                                                  {{"type", "UI_SlideIn"},
                                                   {"slideType", r.type},
                                                   {"smooth", 0.25}}})}}})}});
        engine::GameObject* c = rt->activeScene()->Find("C");
        auto* rect = c->GetComponent<engine::ui::RectTransform>();
        c->SetActive(true);
        SCOPED_TRACE(r.type);
        // No frame has run yet, so the jump must happen during activation or the control would
        // flash in place.
        EXPECT_EQ(rect->anchoredPosition, r.jump);
        Frames(1);
        // One frame covers a quarter of the remaining way: from -1280 to 200 that is -1280 + 1480
        // * 0.25 = -910.
        glm::vec2 oneStep = r.jump + (glm::vec2(100, 200) - r.jump) * 0.25f;
        EXPECT_NEAR(rect->anchoredPosition.x, oneStep.x, 1e-3f);
        EXPECT_NEAR(rect->anchoredPosition.y, oneStep.y, 1e-3f);
        Frames(60);
        // After 61 frames 0.75^61 of the distance is left, far below the tolerance.
        EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 0.01f);
        EXPECT_NEAR(rect->anchoredPosition.y, 200.0f, 0.01f);
        // Switched off and on again it slides in again.
        c->SetActive(false);
        c->SetActive(true);
        // Exactly the same jump, so it is measured from the set-up place each time.
        EXPECT_EQ(rect->anchoredPosition, r.jump);
        // Closing sends it off the top.
        c->GetComponent<game::UI_SlideIn>()->Close();
        Frames(60);
        // Only the rows that slide vertically have their closing position checked.
        if (std::string(r.type) == "FromBottom" || std::string(r.type) == "FromTop") {
            EXPECT_NEAR(rect->anchoredPosition.y, 1350.0f, 0.5f);
        }
    }
}

}  // namespace
