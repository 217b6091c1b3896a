// The direction arrow: one per scene, turning smoothly toward its target.
#include <gtest/gtest.h>

#include "game/world/DirArrow.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Value;

class DirArrowTest : public EngineTest {};

TEST_F(DirArrowTest, ASecondArrowRemovesItselfAndTheFirstTurnsTowardTheTarget) {
    Load({{"objects",
           Value::array({{{"name", "A"},
                          {"components",
                           Value::array({{{"type", "DirArrow"}, {"speed", 5}, {"_target", "T"}}})}},
                         {{"name", "B"}, {"components", Value::array({{{"type", "DirArrow"}}})}},
                         {{"name", "T"}, {"position", Value::array({10, 0, 0})}}})}});
    Frames(2);
    EXPECT_EQ(rt->activeScene()->Find("B"), nullptr);
    ASSERT_TRUE(game::DirArrow::instance);
    EXPECT_EQ(game::DirArrow::instance->gameObject()->name, "A");
    engine::Transform* a = rt->activeScene()->Find("A")->transform();
    // Partway after a few steps, then facing +x (toward the target).
    Frames(3);
    glm::vec3 f = a->rotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(f.x, 0.05f);
    EXPECT_GT(f.z, 0.05f);
    Frames(120);
    f = a->rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);
}

}  // namespace
