/*
 * Checks six behaviours of small scene components, each on a scene built by hand with Make. A test
 * sets the component's fields, lets the fixture's clock run with Frames or Seconds, then reads
 * transforms or checks whether an object still exists. Time passes in fixed steps of 1/60 s, so
 * thresholds can be bracketed closely from both sides. Objects expected to vanish are held through
 * engine::Ref, which reads as false once its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/modes/zigzag/ZIRLockRotation.h"
#include "game/modes/zigzag/ZIRPlayer.h"
#include "game/modes/zigzag/ZIRRandomizeTransform.h"
#include "game/modes/zigzag/ZIRRemoveAfterDistance.h"
#include "game/modes/zigzag/ZIRRemoveAfterTime.h"
#include "game/modes/zigzag/zigzagPropsCreationAnimation.h"
#include "tests/support/EngineTest.h"

// The small components road pieces, items, scenery and cars carry.

class ZigzagPiecesTest : public EngineTest {};

TEST_F(ZigzagPiecesTest, PiecesGoOnceTheCameraIsPastThemAlongXOnlyAndEffectsAfterTheirTime) {
    auto* cam = Make("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({20, 10, 0});
    // With the camera at x = 20 and a distance of 10 the limit lies at x = 10: 9.9 goes and 10.1
    // stays. The z values of 500 and -500 would flip the last two results if depth counted.
    struct Case {
        glm::vec3 at;
        bool gone;
    } cases[] = {{{9.9f, 0, 0}, true},
                 {{10.1f, 0, 0}, false},
                 {{9.0f, 0, 500}, true},
                 {{30, 0, -500}, false}};
    std::vector<engine::Ref<engine::GameObject>> pieces;
    for (const Case& c : cases) {
        auto* p = Make("Piece");
        p->transform()->SetPosition(c.at);
        p->AddComponent<game::ZIRRemoveAfterDistance>();  // 10 behind the camera
        pieces.push_back(p);
    }
    auto* fx = Make("Effect");
    fx->AddComponent<game::ZIRRemoveAfterTime>()->removeAfter = 0.5f;
    engine::Ref<engine::GameObject> effect(fx);
    Frames(2);
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(!pieces[i], cases[i].gone) << "piece " << i;
    // Two frames and 0.4 s make about 0.43 s, short of the 0.5 s set above; the next 0.2 s brings
    // it to about 0.63 s.
    Seconds(0.4);
    EXPECT_TRUE(effect) << "still in its time";
    Seconds(0.2);
    EXPECT_FALSE(effect);
}

TEST_F(ZigzagPiecesTest, ALockedRotationStaysPutUnderATurningParent) {
    auto* car = Make("Car");
    auto* label = Make("Label", car->transform());
    label->transform()->SetEulerAngles({30, 0, 0});
    label->AddComponent<game::ZIRLockRotation>();
    Frames(1);
    car->transform()->SetEulerAngles({0, 90, 0});
    Frames(1);
    // World angles are read here: a plain child of a car turned by 90 degrees would show that turn
    // in its own world angles.
    EXPECT_NEAR(label->transform()->eulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(label->transform()->eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(ZigzagPiecesTest, SceneryDrawsItsLookFromItsRangesAndTheSeed) {
    // The ranges must be in place before the frame at the end, as that is when the component draws
    // its values; the caller gets a rock that already has its look.
    auto make = [&](bool uniform) {
        auto* go = Make("Rock");
        auto* shape = Make("Shape", go->transform())->AddComponent<engine::MeshRenderer>();
        shape->mesh = "box";
        auto* r = go->AddComponent<game::ZIRRandomizeTransform>();
        r->rotationRangeX = {10, 20};
        r->rotationRangeZ = {0, 0};
        r->scaleRangeX = {2, 3};
        r->scaleRangeY = {5, 6};
        r->uniformScale = uniform;
        r->colorList = {engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)};
        Frames(1);
        return go;
    };
    engine::Random::Seed(4);
    auto* a = make(true);
    glm::vec3 s = a->transform()->localScale(), e = a->transform()->localEulerAngles();
    EXPECT_GE(e.x, 10.0f - 1e-3f);
    EXPECT_LE(e.x, 20.0f + 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(s[i], 2.0f) << "uniform: every axis from the x range";
        EXPECT_LE(s[i], 3.0f);
    }
    EXPECT_NE(s.x, s.y) << "each axis still draws its own value";
    auto colour = a->transform()->Find("Shape")->GetComponent<engine::MeshRenderer>()->color();
    ASSERT_TRUE(colour.has_value());
    EXPECT_TRUE(*colour == engine::Color(1, 0, 0, 1) || *colour == engine::Color(0, 0, 1, 1));
    auto* b = make(false);
    // The x range ends at 3 and the y range starts at 5, so a value of 5 or more cannot have come
    // from the x range.
    EXPECT_GE(b->transform()->localScale().y, 5.0f) << "its own y range when not uniform";

    // The two rocks above have used up random numbers, so the generator is seeded again to make
    // this rock draw what the first one drew.
    engine::Random::Seed(4);
    auto* again = make(true);
    EXPECT_EQ(again->transform()->localScale(), s) << "the same seed, the same look";
}

TEST_F(ZigzagPiecesTest, PropsPopInToFullSizeInHalfASecond) {
    auto* prop = Make("Tree");
    prop->transform()->SetLocalScale(glm::vec3(0.05f));
    prop->AddComponent<game::zigzagPropsCreationAnimation>();
    Seconds(0.25);
    EXPECT_GT(prop->transform()->localScale().x, 0.5f);
    Seconds(0.3);
    EXPECT_NEAR(prop->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ZigzagPiecesTest,
       FrontWheelsSwingTowardTheTurnWithoutSnappingAndACarOffTheRoadFallsAndDies) {
    auto* road = Make("Road");
    // Centred at y = -0.5 and 1 high, the box has its top at y = 0, and it reaches 1.5 m from the
    // origin along x and z.
    road->AddComponent<engine::BoxCollider>()->size = {3, 1, 3};
    road->transform()->SetPosition({0, -0.5f, 0});
    auto* car = Make("Car");
    std::vector<engine::GameObject*> wheels;
    for (const char* n : {"FL", "FR", "RL"}) wheels.push_back(Make(n, car->transform()));
    auto* p = car->AddComponent<game::ZIRPlayer>();
    p->speed = 3.0f;
    p->turnSpeed = 10.0f;
    for (auto* w : wheels) p->wheels.push_back(w);
    car->transform()->SetEulerAngles({0, 60, 0});
    p->turnDirection = 90.0f;
    Frames(1);
    // The body swings a sixth of the way; the front wheels, carried along, swing a sixth further.
    const float body = 60.0f + 30.0f / 6.0f;
    // From 60 toward 90 the body gains 30 / 6 = 5 and stands at 65; the front wheels gain a
    // further 25 / 6 and stand at about 69.17.
    EXPECT_NEAR(car->transform()->eulerAngles().y, body, 1e-3f);
    EXPECT_NEAR(wheels[0]->transform()->eulerAngles().y, body + (90.0f - body) / 6.0f, 1e-3f);
    EXPECT_NEAR(wheels[1]->transform()->eulerAngles().y, body + (90.0f - body) / 6.0f, 1e-3f);
    EXPECT_NEAR(wheels[2]->transform()->eulerAngles().y, body, 1e-3f)
        << "only the front pair steers";
    // The steering frame moved the car, so it goes back to the origin, heading along +z, to make
    // the distances below exact.
    car->transform()->SetEulerAngles({0, 0, 0});
    car->transform()->SetPosition({0, 0, 0});
    p->turnDirection = 0.0f;

    engine::Ref<engine::GameObject> alive(car);
    Seconds(0.4);  // 1.2 m: past the road's edge at 1.5 m only after another 0.1 s
    EXPECT_FALSE(p->falling());
    Seconds(0.2);
    EXPECT_TRUE(p->falling());
    EXPECT_LT(car->transform()->position().y, 0.0f);
    // The car is destroyed during this wait, so p must not be used after it; the Ref is what can
    // still be asked.
    Seconds(0.6);
    EXPECT_FALSE(alive) << "a fall ends in the car's death";
}
