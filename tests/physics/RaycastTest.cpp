/*
 * Checks ray queries against two boxes lined up along +z, one of them on its own named layer. The
 * fixture loads the same scene for each test and runs no frames, so the queries must work straight
 * after a load. One test examines what a hit reports; the other runs a table of rays that vary in
 * length, direction, origin and layer mask.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class RaycastTest : public EngineTest {
protected:
    // Two unit boxes straight ahead along +z: Near at z = 5 (layer 8), Far at z = 10.
    void SetUp() override {
        // The scene gives the layer by number while the masks below look it up by name, so the
        // name must be set for both to mean layer 8.
        Layers::SetName(8, "Props");
        Load(Value::parse(R"({"objects": [
            {"name": "Near", "layer": 8, "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]},
            {"name": "Far", "position": [0, 0, 10],
             "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]}]})"));
    }
};

}  // namespace

TEST_F(RaycastTest, TheNearestOfTwoBoxesIsHitWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, Physics::kInfinity,
                                 Layers::kDefaultRaycast, hit));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    // Near has only a collider, so there is no body to report; Far has one, checked below.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // The ray meets the front face, half a metre before the centre: 5 - 0.5 = 4.5. The face looks
    // back at the origin, so its normal is -z.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    auto all = Physics::RaycastAll({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // The size is asserted first because the next lines index both hits, which must come nearest
    // first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name, "Near");
    EXPECT_EQ(all[1].gameObject()->name, "Far");
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
    EXPECT_NE(all[1].rigidbody(), nullptr);
}

TEST_F(RaycastTest, MissesWhenTooShortAimedAwayOrMaskedOut) {
    struct Case {
        const char* why;
        glm::vec3 origin, direction;
        float length;
        uint32_t mask;
        const char* expect;  // nullptr: a miss
    };
    // Near's front face is 4.5 away, so a length of 4 falls short. The boxes reach only 0.5 above
    // the axis, so a ray at height 0.6 passes over both.
    const Case cases[] = {
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.0f, Layers::kDefaultRaycast, nullptr},
        {"aimed away", {0, 0, 0}, {0, 0, -1}, 100.0f, Layers::kDefaultRaycast, nullptr},
        {"passes beside", {0.0f, 0.6f, 0.0f}, {0, 0, 1}, 100.0f, Layers::kDefaultRaycast, nullptr},
        {"near box masked out", {0, 0, 0}, {0, 0, 1}, 100.0f, ~Layers::GetMask({"Props"}), "Far"},
        {"only the near layer", {0, 0, 0}, {0, 0, 1}, 100.0f, Layers::GetMask({"Props"}), "Near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, c.length, c.mask, hit);
        if (!c.expect) {
            EXPECT_FALSE(got);
        } else {
            ASSERT_TRUE(got);
            EXPECT_EQ(hit.gameObject()->name, c.expect);
        }
    }
}
