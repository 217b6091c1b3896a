/*
 * Drives catalogue cars through injected keys and checks how far the wheels turn and how the
 * heading changes. Each case selects a behaviour preset, spawns a car and takes it through three
 * stages: a short tap at about 60, the key held at that speed, and the key held again after
 * braking almost to a stop. The stages share one car, so each starts from the state the one before
 * left behind, and every key pressed has to be released before the next stage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "tests/vehicle/VehicleTestScene.h"
#include "vehicle/CarSettings.h"

namespace {
// Degrees from +z towards +x, so a right turn from a straight start counts up from about 0, far
// from the jump at 180.
float Heading(vehicle::CarController* car) {
    const glm::vec3 f = car->transform()->forward();
    return std::atan2(f.x, f.z) * engine::math::Rad2Deg;
}
}  // namespace

// A key is all or nothing; the wheels must not be. A short tap at road speed is a lane change,
// holding the key parks the wheels on a lock that shrinks with speed.
TEST_F(VehicleTest, SteeringKeyTapAtSpeedIsALaneChangeNotASpin) {
    struct Case {
        const char* preset;
        const char* car;
    } cases[] = {{"semiarcade", "Hatchback"}, {"fun", "Hatchback"}, {"semiarcade", "SportsCar"}};
    // 900 / 50 gives 18 by 18 tiles reaching from -450 to 450, which leaves 850 m of road ahead of
    // a car placed at z = -400.
    MakeGround(900.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.car);
        vehicle::CarSettings::SelectBehavior(c.preset);
        auto* car = SpawnCar(c.car, {0.0f, 0.0f, -400.0f});
        car->ApplyPreset();
        car->canControl = true;
        Settle();
        engine::Input::InjectKey("up", true);
        // Gives up after 1200 frames, 20 s, so a car that cannot reach 60 fails an expectation
        // instead of hanging the test.
        for (int f = 0; f < 60 * 20 && car->speed < 60.0f; ++f) Frames(1);
        engine::Input::InjectKey("up", false);
        const float before = Heading(car);
        engine::Input::InjectKey("right", true);
        Frames(9);  // 0.15 s
        // Read before the key is released, since the angle runs back to 0 afterwards.
        const float peakLock = car->steerAngle;
        engine::Input::InjectKey("right", false);
        Seconds(1.5);
        const float turned = Heading(car) - before;
        EXPECT_GT(turned, 0.5f) << "the tap must do something";
        EXPECT_LT(turned, 8.0f) << "a tap, not a spin";
        EXPECT_GT(peakLock, 0.0f);
        EXPECT_LT(peakLock, 6.0f) << "the lock ramps in over a fraction of a second";
        EXPECT_NEAR(car->steerAngle, 0.0f, 0.01f) << "and comes back";

        // Held at road speed the lock stays small; at walking pace it is nearly all there.
        engine::Input::InjectKey("up", true);
        for (int f = 0; f < 60 * 20 && car->speed < 60.0f; ++f) Frames(1);
        engine::Input::InjectKey("up", false);
        engine::Input::InjectKey("right", true);
        Seconds(0.6);
        const float fastLock = car->steerAngle;
        const float fastSpeed = car->speed;
        engine::Input::InjectKey("right", false);
        EXPECT_GT(fastSpeed, 45.0f);
        EXPECT_LT(fastLock, car->maxSteerAngle * 0.5f);
        EXPECT_GT(fastLock, car->maxSteerAngle * 0.1f);
        // The brake is written straight to the car with canControl off; both are restored before
        // the key goes down, so the parking lock is again measured through the keyboard.
        car->brakeInput = 1.0f;
        car->canControl = false;
        Seconds(4.0);
        car->brakeInput = 0.0f;
        car->canControl = true;
        ASSERT_LT(car->speed, 2.0f);
        engine::Input::InjectKey("right", true);
        Seconds(1.0);
        EXPECT_GT(car->steerAngle, car->maxSteerAngle * 0.8f) << "parking needs the full lock";
        engine::Input::InjectKey("right", false);
        engine::Destroy(car->gameObject());
        Frames(1);
    }
    // The preset is chosen by a static call and not on the car, so it is set once more here and
    // the end state does not depend on the order of the cases.
    vehicle::CarSettings::SelectBehavior("semiarcade");
}
