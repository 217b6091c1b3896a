#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "tests/vehicle/VehicleTestScene.h"
#include "vehicle/WorldBounds.h"

// The window runs frames as long as the clock says (up to the 0.1 s the loop lets through);
// headless runs take exactly 1/60 s. A handbrake stop from the keyboard must come out the same
// either way: the car's forces belong to the fixed step, not to the frame.
TEST_F(VehicleTest, HandbrakeStopIsTheSameAtEveryFrameLength) {
    struct Stop {
        double seconds = 0.0;
        float metres = 0.0f;
    };
    auto stopWith = [&](double frame) {
        auto* car = SpawnCar("Hatchback");
        car->canControl = true;
        Settle();
        engine::Input::InjectKey("up", true);
        for (double t = 0.0; car->speed < 33.0f && t < 10.0; t += frame) rt->Step(frame);
        engine::Input::InjectKey("up", false);
        engine::Input::InjectKey("space", true);
        Stop s;
        const glm::vec3 from = Pos(car);
        while (car->speed > 1.0f && s.seconds < 10.0) {
            rt->Step(frame);
            s.seconds += frame;
        }
        s.metres = glm::length(Pos(car) - from);
        engine::Input::InjectKey("space", false);
        engine::Destroy(car->gameObject());
        Frames(1);
        return s;
    };
    MakeGround();
    const Stop headless = stopWith(engine::Runtime::kHeadlessFrame);
    // The rear wheels lock, so it is a long slide, not a stop on the spot.
    EXPECT_GT(headless.seconds, 1.0);
    EXPECT_LT(headless.seconds, 6.0);
    for (double frame : {1.0 / 144.0, 1.0 / 30.0, 1.0 / 12.0, 0.1}) {
        SCOPED_TRACE(frame);
        const Stop window = stopWith(frame);
        // Within a frame and a fixed step of each other.
        EXPECT_NEAR(window.seconds, headless.seconds, frame + 0.02);
        EXPECT_NEAR(window.metres, headless.metres, 0.5f);
    }
}

// Off the edge of the world and falling: the car comes back where it last stood on its wheels,
// standing still, and drives on from there.
TEST_F(VehicleTest, ACarThatLeavesTheWorldIsPutBackWhereItLastStood) {
    MakeGround(100.0f);
    auto* car = SpawnCar("Hatchback", {0.0f, 0.0f, 20.0f});
    Settle();
    car->SetFuelInput(1.0f);
    float furthest = 0.0f;
    bool fell = false;
    for (int f = 0; f < 60 * 20; ++f) {
        Frames(1);
        furthest = std::max(furthest, Pos(car).z);
        fell = fell || Pos(car).y < -2.0f;
    }
    auto* bounds = car->GetComponent<vehicle::WorldBounds>();
    ASSERT_NE(bounds, nullptr) << "every car has the rule";
    EXPECT_GE(bounds->putBack, 1);
    EXPECT_TRUE(fell) << "it did go over the edge";
    EXPECT_LT(furthest, 110.0f) << "and was caught soon after";
    car->SetFuelInput(0.0f);
    Seconds(3.0);
    EXPECT_GT(Pos(car).y, -0.5f);
    EXPECT_LT(std::abs(Pos(car).z), 50.0f) << "back on the ground";
    EXPECT_LT(car->speed, 1.0f);
}

// A car that game code carries (kinematic: a lift, a car carrier) may go anywhere, even far
// below where it stood, and is never put back.
TEST_F(VehicleTest, ACarriedCarIsNeverPutBack) {
    MakeGround(100.0f);
    auto* car = SpawnCar("Hatchback", {0.0f, 0.0f, 0.0f});
    Settle();
    auto* rb = car->GetComponent<engine::Rigidbody>();
    rb->SetKinematic(true);
    Frames(2);
    car->transform()->SetPosition({0.0f, -30.0f, 0.0f});
    Frames(10);
    EXPECT_NEAR(Pos(car).y, -30.0f, 0.01f);
    EXPECT_EQ(car->GetComponent<vehicle::WorldBounds>()->putBack, 0);
}
