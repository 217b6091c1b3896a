#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"
#include "tests/ui/UiTestScene.h"

// Plain rounded panels and buttons go to the renderer as one rounded quad, so their corners
// are worked out at the output's own pixels: crisp and the same size however the panel is
// stretched. Pictures (icons, shapes other than a plain rounded rectangle) stay pictures.
TEST_F(UiTest, RoundedPanelsAreDrawnAsRoundedQuadsAtAnySize) {
    struct Case {
        const char* sprite;
        engine::ui::ImageType type;
        glm::vec2 size;
        float radius;  // 0: drawn as a picture
    } cases[] = {
        {"Panel", engine::ui::ImageType::Simple, {1300, 860}, 24.0f},
        {"Panel", engine::ui::ImageType::Sliced, {200, 60}, 24.0f},
        {"ButtonRounded", engine::ui::ImageType::Simple, {420, 110}, 32.0f},
        {"ButtonRounded", engine::ui::ImageType::Sliced, {100, 100}, 32.0f},
        {"SteeringWheel", engine::ui::ImageType::Simple, {340, 340}, 0.0f},
    };
    auto* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.size.x));
        auto* go = MakeRect("Widget", canvas, {100, 100}, c.size);
        auto* img = go->GetComponent<engine::ui::Image>();
        img->sprite = c.sprite;
        img->type = c.type;
        img->color = engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
        Frames(1);
        const auto layers = engine::ui::UiDrawList::Build();
        ASSERT_EQ(layers.size(), 1u);
        const auto& els = layers[0].elements;
        if (c.radius > 0.0f) {
            ASSERT_EQ(els.size(), 1u) << "one quad, not nine slices";
            const auto& q = std::get<engine::UiQuad>(els[0]);
            EXPECT_EQ(q.image, nullptr);
            EXPECT_NEAR(q.cornerRadius, c.radius, 0.5f);
            EXPECT_FLOAT_EQ(q.rect.width, c.size.x);
            EXPECT_NEAR(q.color.b, 0.6f, 1e-5f);
        } else {
            ASSERT_FALSE(els.empty());
            EXPECT_NE(std::get<engine::UiQuad>(els[0]).image, nullptr);
        }
        engine::Destroy(go);
        Frames(1);
    }
}
