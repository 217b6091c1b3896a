/*
 * Checks rigid bodies by stepping the simulation and reading back positions, velocities and
 * rotations. Most scenes are built in code by the fixture's helpers; the frozen axis test loads
 * its scene from text so that the constraint names are covered too. Tests that loop over cases
 * replace the runtime each time, so no object or motion carries over. Bounds are exact where
 * nothing may move and loose where gravity, friction or contacts decide the result.
 */
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class RigidbodyTest : public EngineTest {
protected:
    // A wide static floor whose top is at y = 0.
    void Floor() {
        GameObject* g = Make("Floor");
        // A box is placed by its centre, so the top is at -0.5 + 1 / 2 = 0.
        g->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        g->AddComponent<BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
    }
    // Places the object and gives it a box before adding the body, so the body starts with both in
    // place. `at` is the centre: a box 2 m high stands on the floor when its y is 1.
    Rigidbody* Body(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
        GameObject* g = Make(name);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->size = size;
        return g->AddComponent<Rigidbody>();
    }
};

float TiltDegrees(const Transform* t) {
    // Rounding can take the dot product of two unit vectors slightly past 1, where acos returns
    // NaN; the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(t->up(), glm::vec3(0, 1, 0)), -1.0f, 1.0f)));
}

}  // namespace

TEST_F(RigidbodyTest, BecomingKinematicStopsTheBodyDeadEvenInMidAir) {
    Rigidbody* rb = Body("Car", {0.0f, 10.0f, 0.0f});
    Frames(10);
    // Replaces the whole velocity, including the fall speed gained so far, so the drop checked
    // below comes from the next five frames alone.
    rb->SetVelocity({5.0f, 0.0f, 0.0f});
    Frames(5);
    ASSERT_LT(rb->velocity().y, -0.5f);
    rb->SetKinematic(true);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    glm::vec3 stopped = rb->transform()->position();
    // While the body is kinematic, neither a force nor a velocity may move it or be reported as
    // its velocity.
    rb->AddForce({0.0f, 1000.0f, 0.0f});
    rb->SetVelocity({3.0f, 0.0f, 0.0f});
    Seconds(1.0);
    // Compared exactly: a stopped body may not drift at all during the second.
    EXPECT_EQ(rb->transform()->position(), stopped);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    rb->SetKinematic(false);
    Seconds(0.5);
    // From rest, half a second of fall at 9.81 m/s² covers about 1.2 m, well past the 0.5 m asked
    // for.
    EXPECT_LT(rb->transform()->position().y, stopped.y - 0.5f) << "falls again once dynamic";
}

// A tall box pushed along the floor tips over; with its rotation frozen it stays upright and
// slides on.
TEST_F(RigidbodyTest, FrozenRotationKeepsATallBoxUprightAndSliding) {
    struct Case {
        RigidbodyConstraints constraints;
        bool upright;
    };
    for (Case c : {Case{RigidbodyConstraints::None, false},
                   Case{RigidbodyConstraints::FreezeRotation, true}}) {
        SCOPED_TRACE(static_cast<int>(c.constraints));
        // The old runtime is destroyed before the new one is built; the assignment alone would
        // construct the second while the first still existed.
        rt.reset();
        rt = std::make_unique<Runtime>();
        Floor();
        // Half the height is 1, so the post starts standing on the floor, and its narrow 0.4 m
        // base lets friction tip it.
        Rigidbody* rb = Body("Post", {0.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 0.4f});
        rb->SetConstraints(c.constraints);
        Frames(5);
        rb->SetVelocity({4.0f, 0.0f, 0.0f});
        Seconds(0.6);
        float tilt = TiltDegrees(rb->transform());
        if (c.upright) {
            EXPECT_EQ(rb->transform()->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // Without friction 4 m/s for 0.6 s would give 2.4 m; the bound of 1 m leaves room for
            // friction to slow the post.
            EXPECT_GT(rb->transform()->position().x, 1.0f) << "still sliding";
            EXPECT_NEAR(rb->transform()->position().y, 1.0f, 0.02f);
        } else {
            EXPECT_GT(tilt, 20.0f) << "an unconstrained post tips over";
        }
    }
}

TEST_F(RigidbodyTest, EachFrozenAxisHoldsWhileTheOthersMove) {
    struct Case {
        const char* data;  // as a scene file names it
        int axis;
        bool position;
    };
    const Case cases[] = {
        {"FreezePositionX", 0, true},  {"FreezePositionY", 1, true},  {"FreezePositionZ", 2, true},
        {"FreezeRotationX", 0, false}, {"FreezeRotationY", 1, false}, {"FreezeRotationZ", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        rt.reset();
        rt = std::make_unique<Runtime>();
        // There is no floor, so no contact disturbs the motion or the spin.
        Load(Value::parse(
            std::string(R"({"objects": [{"name": "B", "position": [0, 10, 0], "components": [
            {"type": "SphereCollider"}, {"type": "Rigidbody", "constraints": ")") +
            c.data + R"("}]}]})"));
        auto* rb = GameObject::Find("B")->GetComponent<Rigidbody>();
        // Every component is nonzero, so a free axis that failed to move would show. The upward 6
        // m/s outweighs gravity: after 0.5 s the rise is about 3 - 1.2 = 1.8 m.
        glm::vec3 v(2.0f, 6.0f, 4.0f), w(1.0f, 2.0f, 3.0f);
        rb->SetVelocity(v);
        rb->SetAngularVelocity(w);
        glm::vec3 start = rb->transform()->position();
        Seconds(0.5);
        glm::vec3 moved = rb->transform()->position() - start;
        glm::vec3 spin = rb->angularVelocity();
        for (int i = 0; i < 3; ++i) {
            if (c.position && i == c.axis)
                EXPECT_EQ(moved[i], 0.0f) << "axis " << i;
            else
                EXPECT_GT(std::abs(moved[i]), 0.5f) << "axis " << i;
            if (!c.position && i == c.axis)
                EXPECT_EQ(spin[i], 0.0f) << "axis " << i;
            else
                EXPECT_NEAR(spin[i], w[i], 0.1f) << "axis " << i;
        }
    }
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* rb = Body("Crate", {0.0f, 50.0f, 0.0f});
    Seconds(0.5);
    float speed = rb->velocity().y;
    // Half a second at 9.81 m/s² gives about -4.9 m/s, enough to tell a kept velocity from a reset
    // one.
    ASSERT_LT(speed, -4.0f);
    rb->transform()->SetPosition({10.0f, 20.0f, 3.0f});
    // Rays see it at once, before any step.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10.0f, 30.0f, 3.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Crate");
    // The crate's top is half a metre above its new centre: 20 + 0.5.
    EXPECT_NEAR(hit.point.y, 20.5f, 1e-3f);
    // This ray covers y = 60 down to 40 in the old column, where the crate had fallen to just
    // under 49, so a collider left behind would be hit.
    EXPECT_FALSE(Physics::Raycast({0.0f, 60.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f));
    Frames(2);  // at least one step
    glm::vec3 p = rb->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    EXPECT_LT(p.y, 20.0f);
    // A small drop is expected from the speed it kept; a larger one would mean it did not start
    // from the new place.
    EXPECT_GT(p.y, 19.7f);
    EXPECT_LT(rb->velocity().y, speed) << "still falling, a little faster";
}

// A kinematic body under a moving parent goes where the parent takes it and shoves a resting
// ball out of its way.
TEST_F(RigidbodyTest, AKinematicBodyCarriedByAMovingParentFollowsAndPushes) {
    Floor();
    GameObject* carrier = Make("Carrier");
    GameObject* plough = Make("Plough", carrier->transform());
    // The plough's front face is at x = 0.5, and the ball, resting with its centre at x = 2, is
    // reached partway through the drive.
    plough->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    plough->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 2.0f};
    plough->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* ball = Make("Ball");
    ball->transform()->SetPosition({2.0f, 0.5f, 0.0f});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    Frames(10);
    ASSERT_NEAR(ball->transform()->position().x, 2.0f, 1e-3f);
    for (int i = 0; i < 60; ++i) {
        carrier->transform()->Translate({0.05f, 0.0f, 0.0f});
        Frames(1);
        // Checked after each frame: the body must keep up with its parent at once, not a frame
        // late.
        EXPECT_NEAR(plough->GetComponent<Rigidbody>()->position().x, 0.05f * (i + 1), 1e-4f);
    }
    EXPECT_NEAR(plough->transform()->position().x, 3.0f, 1e-4f);
    // The plough's face ends at 3 + 0.5 = 3.5, and a ball of radius 0.5 touching it has its centre
    // at 4; 3.9 allows for slight overlap.
    EXPECT_GT(ball->transform()->position().x, 3.9f) << "pushed ahead of the plough";
}

// Removing the body and keeping its collider turns the collider into a fixed one where it
// stands: a crate dropped on it lands on top instead of falling through or finding a stale body.
TEST_F(RigidbodyTest, ABodyRemovedFromUnderItsColliderLeavesAFixedCollider) {
    Floor();
    Rigidbody* pillar = Body("Pillar", {0.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f});
    Frames(30);
    // Taken before the removal, because the component pointer must not be used once the body is
    // destroyed.
    GameObject* pillarObject = pillar->gameObject();
    Destroy(pillar);
    // Gives the removal time to take effect; the assertion below confirms it.
    Frames(2);
    ASSERT_EQ(pillarObject->GetComponent<Rigidbody>(), nullptr);
    Rigidbody* crate = Body("Crate", {0.0f, 7.0f, 0.0f});
    Seconds(2.0);
    // The pillar is 4 m high and centred at 2, so its top is at 4 and the crate's centre rests at
    // 4.5. If it fell through, it would end near 0.5 on the floor.
    EXPECT_NEAR(crate->transform()->position().y, 4.5f, 0.1f) << "rests on the pillar's top";
    EXPECT_NEAR(pillarObject->transform()->position().y, 2.0f, 0.05f) << "the pillar stays put";
}
