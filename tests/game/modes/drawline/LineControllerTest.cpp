#include <gtest/gtest.h>

#include "engine/graphics/LineRenderer.h"
#include "game/modes/drawline/lr_LineController.h"
#include "tests/support/EngineTest.h"

// The guide line through moving objects: nothing until it is given its points, then it follows
// them every frame.
class LineControllerTest : public EngineTest {};

TEST_F(LineControllerTest, FollowsItsPointsOnceGivenThem) {
    Load(engine::Value::parse(R"({"objects": [
        {"name": "Guide", "components": [{"type": "LineRenderer"}, {"type": "lr_LineController"}]},
        {"name": "A", "position": [1, 0, 2]}, {"name": "B", "position": [4, 0, 6]}]})"));
    Frames(1);
    auto* guide = engine::GameObject::Find("Guide");
    auto* line = guide->GetComponent<engine::LineRenderer>();
    auto* ctl = guide->GetComponent<game::lr_LineController>();
    EXPECT_EQ(line->positionCount(), 0) << "no points given, nothing drawn";

    engine::Transform* a = engine::GameObject::Find("A")->transform();
    engine::Transform* b = engine::GameObject::Find("B")->transform();
    ctl->SetUpLine({a, b});
    EXPECT_EQ(line->positionCount(), 2);
    Frames(1);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(4, 0, 6));

    b->SetPosition({-2, 0, 3});
    Frames(1);
    EXPECT_EQ(line->GetPosition(0), glm::vec3(1, 0, 2));
    EXPECT_EQ(line->GetPosition(1), glm::vec3(-2, 0, 3));

    // A point whose object is gone stays where it was last drawn.
    engine::Destroy(b->gameObject());
    Frames(2);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(-2, 0, 3));
}
