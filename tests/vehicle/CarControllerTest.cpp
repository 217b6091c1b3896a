/*
 * Puts whole cars on flat ground or a slope and checks how they launch, brake, reverse, turn,
 * reset, rest, light their lamps and hit things. Tests write inputs to the controller, advance
 * time with Frames or Seconds, then read back speed, position and component state. An input stays
 * as last set, so a throttle left on keeps driving until it is cleared. Speeds are in km/h and
 * distances in metres. The behaviour preset is selected globally by name, not per car.
 */
#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Scrollbar.h"
#include "tests/vehicle/VehicleTestScene.h"
#include "vehicle/CarLights.h"
#include "vehicle/CarSettings.h"

using vehicle::CarController;

namespace {

// One car and preset, with the speed it must reach in time and the limit it must not pass. Keep
// target below topSpeed or the case can never succeed: the Hatchback has to reach 30 km/h while
// limited to 31.
struct LaunchCase {
    const char* car;
    const char* preset;
    float topSpeed;    // km/h, as game code writes it
    float target;      // km/h to reach
    float withinSecs;  // from rest
};

class LaunchTest : public VehicleTest, public ::testing::WithParamInterface<LaunchCase> {};

}  // namespace

TEST_P(LaunchTest, ReachesSpeedInTimeAndNeverPassesTopSpeed) {
    const LaunchCase& c = GetParam();
    vehicle::CarSettings::SelectBehavior(c.preset);
    MakeGround(1200.0f, 100.0f);
    auto* car = SpawnCar(c.car, {0.0f, 0.0f, -500.0f});
    car->topSpeed = c.topSpeed;
    Settle();
    car->SetFuelInput(1.0f);
    // A negative reachedAt means the target has not been reached yet, which the first check after
    // the loop reports along with the best speed seen.
    float reachedAt = -1.0f, fastest = 0.0f;
    // Runs 6 s beyond the allowed time so that creeping past the top speed would show as well. The
    // Hatchback gets 3.5 + 6 = 9.5 s, or 570 frames.
    for (int f = 0; f < 60 * (c.withinSecs + 6.0f); ++f) {
        Frames(1);
        fastest = std::max(fastest, car->speed);
        // Only the first frame at or over the target counts. At 60 frames a second, f = 180 is
        // recorded as 3.0 s.
        if (reachedAt < 0.0f && car->speed >= c.target) reachedAt = f / 60.0f;
    }
    EXPECT_GE(reachedAt, 0.0f) << "never reached " << c.target << " km/h, best " << fastest;
    EXPECT_LE(reachedAt, c.withinSecs);
    EXPECT_LE(fastest, c.topSpeed + 0.01f);
    // The car starts at z = -500, so this asks for at least 50 m of travel.
    EXPECT_GT(Pos(car).z, -450.0f) << "it drove forward";
    EXPECT_NEAR(Pos(car).x, 0.0f, 0.5f) << "and straight";
}

INSTANTIATE_TEST_SUITE_P(Cars, LaunchTest,
                         ::testing::Values(LaunchCase{"Hatchback", "semiarcade", 31.0f, 30.0f,
                                                      3.5f},
                                           LaunchCase{"Sedan", "semiarcade", 41.0f, 40.0f, 4.0f},
                                           LaunchCase{"Minibus", "semiarcade", 100.0f, 60.0f, 8.0f},
                                           LaunchCase{"SportsCar", "fun", 240.0f, 100.0f, 6.0f},
                                           LaunchCase{"Jeep", "fun", 60.0f, 57.0f, 6.0f}),
                         [](const auto& info) { return std::string(info.param.car); });

TEST_F(VehicleTest, BrakingStopsWithinBoundedDistanceAndStaysStopped) {
    // Bounds around v²/2a at the car's rated brake (9 m/s² for the family cars: 42.9 m from
    // 100 km/h, a little less with rolling drag): a stop that averages under 8.7 m/s² fails, as
    // does one that stops on the spot. Brake force split evenly instead of by tyre load locks
    // the light rear tyres early and lands every row here past its upper bound.
    struct Case {
        const char* car;
        const char* preset;
        float from;               // km/h
        float shortest, longest;  // metres
    };
    const Case cases[] = {
        {"Sedan", "semiarcade", 30.0f, 3.0f, 3.9f}, {"Sedan", "semiarcade", 100.0f, 37.0f, 44.0f},
        {"Sedan", "fun", 100.0f, 37.0f, 44.0f},     {"Minibus", "semiarcade", 100.0f, 37.0f, 45.0f},
        {"Minibus", "fun", 100.0f, 37.0f, 45.0f},   {"SportsCar", "fun", 100.0f, 30.0f, 36.0f}};
    MakeGround(900.0f);
    for (const Case& c : cases) {
        vehicle::CarSettings::SelectBehavior(c.preset);
        auto* car = SpawnCar(c.car, {0.0f, 0.0f, -400.0f});
        Settle();
        car->SetFuelInput(1.0f);
        // Gives up after 40 s of throttle, so a car too weak to reach the speed fails the next
        // check instead of hanging the test.
        for (int f = 0; f < 60 * 40 && car->speed < c.from; ++f) Frames(1);
        ASSERT_GE(car->speed, c.from) << c.car;
        car->SetFuelInput(0.0f);
        car->brakeInput = 1.0f;
        glm::vec3 from = Pos(car);
        // From 100 km/h this is 27.8 m/s / 6 + 1 = 5.6 s, and from 30 km/h about 2.4 s. The run
        // goes on after the stop, so creeping while the brake is held adds to the distance.
        Seconds(c.from / 3.6f / 6.0f + 1.0);  // ample even for a weak 6 m/s² brake
        float distance = glm::length(Pos(car) - from);
        EXPECT_LT(distance, c.longest) << c.car << " from " << c.from;
        EXPECT_GT(distance, c.shortest) << c.car << " from " << c.from << ": no stopping dead";
        EXPECT_LT(car->speed, 0.2f) << c.car;
        // The pedal is still down, so the car must report braking even though it has stopped.
        EXPECT_TRUE(car->braking());
        // The next case spawns its car at the same spot, so this one has to be gone first.
        engine::Destroy(car->gameObject());
        Frames(1);
    }
    // The selection outlives the cars, so the last row's preset is swapped for semiarcade before
    // leaving.
    vehicle::CarSettings::SelectBehavior("semiarcade");
}

TEST_F(VehicleTest, ReverseGearDrivesBackwardsUnderThrottle) {
    MakeGround();
    // The HUD's gear control: a scrollbar tagged "gear", 1 = reverse.
    auto* gear = Make("Gear");
    gear->tag = "gear";
    auto* bar = gear->AddComponent<engine::ui::Scrollbar>();
    bar->value = 1.0f;
    auto* car = SpawnCar("Hatchback");
    Settle();
    car->SetFuelInput(1.0f);
    Seconds(3.0);
    EXPECT_TRUE(car->reversing());
    // forwardSpeed is signed and goes negative in reverse, while speed is a magnitude, which is
    // why the limit below compares without a sign.
    EXPECT_LT(car->forwardSpeed(), -10.0f);
    EXPECT_LT(Pos(car).z, -5.0f);
    EXPECT_LE(car->speed, car->maxReverseSpeed + 0.01f);
    auto* lights = car->GetComponent<vehicle::CarLights>();
    EXPECT_TRUE(lights->reverseLight->IsKeywordEnabled("_EMISSION"));
    // Back to forward: the same throttle now brakes it and drives it forward.
    bar->value = 0.0f;
    // Long enough to shed the backward speed first and then build up more than 5 forwards, with
    // the throttle never released.
    Seconds(4.0);
    EXPECT_FALSE(car->reversing());
    EXPECT_GT(car->forwardSpeed(), 5.0f);
    EXPECT_FALSE(lights->reverseLight->IsKeywordEnabled("_EMISSION"));
}

TEST_F(VehicleTest, FullLockTurnsInATightCircle) {
    MakeGround();
    auto* car = SpawnCar("Sedan");
    // A low limit keeps the car from running wide, so the circle's size comes from the steering
    // lock rather than from sliding.
    car->topSpeed = 12.0f;
    Settle();
    car->steerInput = 1.0f;  // right
    car->SetFuelInput(1.0f);
    Seconds(3.0);  // up to speed and into the turn
    // Each pair starts inverted so that the first sampled position sets both its minimum and its
    // maximum.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    float startYaw = car->transform()->eulerAngles().y;
    float turned = 0.0f, lastYaw = startYaw;
    for (int f = 0; f < 60 * 30 && turned < 360.0f; ++f) {
        Frames(1);
        glm::vec3 p = Pos(car);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        float yaw = car->transform()->eulerAngles().y;
        // Adds up signed steps because the yaw itself wraps: going from 359 to 1 degree counts as
        // +2, not -358. A turn to the left would lower the total and never reach 360.
        turned += engine::math::DeltaAngle(lastYaw, yaw);
        lastYaw = yaw;
    }
    EXPECT_GE(turned, 360.0f) << "a full turn to the right within 30 s";
    // The car's path fills a box as wide as its circle. The larger side is taken, so a path
    // stretched along one axis is judged by its widest extent.
    float diameter = std::max(maxX - minX, maxZ - minZ);
    EXPECT_LT(diameter, 12.0f);
    EXPECT_GT(diameter, 6.0f);  // no pivoting on the spot either
    EXPECT_GT(car->steerAngle, 25.0f);
}

TEST_F(VehicleTest, EngineOffThrottleDoesNothingUntilStarted) {
    MakeGround();
    auto* car = SpawnCar("Taxi");
    car->KillEngine();
    Settle();
    car->SetFuelInput(1.0f);
    Seconds(3.0);
    EXPECT_FALSE(car->engineRunning);
    // The request for full throttle is kept but reads as 0 while the engine is off. After
    // StartEngine the same request reads 1 without being set again.
    EXPECT_EQ(car->fuelInput(), 0.0f);
    EXPECT_LT(glm::length(Pos(car)), 0.02f);
    EXPECT_LT(car->speed, 0.1f);
    car->StartEngine();
    Seconds(2.0);
    EXPECT_EQ(car->fuelInput(), 1.0f);
    EXPECT_GT(car->speed, 10.0f);
}

TEST_F(VehicleTest, KeyboardDrivesWhenThePlayerHasControl) {
    MakeGround();
    auto* car = SpawnCar("Hatchback");
    // The tests above write inputs directly; this one hands the car to the player so that the key
    // presses drive it.
    car->canControl = true;
    Settle();
    engine::Input::InjectKey("up", true);
    Seconds(2.0);
    EXPECT_EQ(car->fuelInput(), 1.0f);
    EXPECT_GT(car->speed, 15.0f);
    engine::Input::InjectKey("up", false);
    engine::Input::InjectKey("left", true);
    Seconds(0.5);
    EXPECT_LT(car->steerAngle, -10.0f) << "left is negative";
    engine::Input::InjectKey("left", false);
    engine::Input::InjectKey("i", true);  // the engine key stops it
    // The key is held for one frame and then let go, so the engine is toggled once.
    Frames(1);
    engine::Input::InjectKey("i", false);
    Frames(1);
    EXPECT_FALSE(car->engineRunning);
}

TEST_F(VehicleTest, ResetPutsTheCarExactlyAtTheMarkerStill) {
    MakeGround();
    auto* car = SpawnCar("Van");
    Settle();
    car->SetFuelInput(1.0f);
    car->steerInput = -0.6f;
    Seconds(4.0);
    // The reset has to cancel real motion, so a car that barely moved would prove nothing.
    ASSERT_GT(car->speed, 20.0f);
    auto* marker = Make("Marker");
    marker->transform()->SetPosition({12.0f, 0.0f, -7.5f});
    marker->transform()->SetEulerAngles({0.0f, 135.0f, 0.0f});
    // Inputs are cleared before the reset, since a throttle or steering value left on would drive
    // the car off the marker during the 2 s that follow.
    car->SetFuelInput(0.0f);
    car->steerInput = 0.0f;
    car->ResetTo(marker);
    // No frame has run since ResetTo, so position, rotation, speed and body velocity must all be
    // right as soon as it returns.
    EXPECT_EQ(Pos(car), marker->transform()->position());
    // Measures the single angle that separates the two rotations, which avoids comparing Euler
    // angles that can differ for the same orientation.
    float turnedAway = glm::degrees(
        glm::angle(glm::inverse(marker->transform()->rotation()) * car->transform()->rotation()));
    EXPECT_LT(turnedAway, 0.01f);
    EXPECT_EQ(car->resetTimer, 0.0f);
    EXPECT_EQ(car->speed, 0.0f);
    EXPECT_EQ(car->GetComponent<engine::Rigidbody>()->velocity(), glm::vec3(0.0f));
    Seconds(2.0);
    EXPECT_LT(glm::length(Pos(car) - marker->transform()->position()), 0.02f) << "it stays there";
    EXPECT_LT(car->speed, 0.1f);
    // The timer restarts at 0 on reset and counts up in seconds.
    EXPECT_NEAR(car->resetTimer, 2.0f, 0.02f);
}

TEST_F(VehicleTest, ParkedCarRestsWithoutJitterOnFlatAndSlope) {
    MakeGround();
    // A 12 degree slope across the car's path.
    auto* slope = Make("Slope");
    slope->transform()->SetPosition({30.0f, 1.0f, 0.0f});
    slope->transform()->SetEulerAngles({-12.0f, 0.0f, 0.0f});
    slope->AddComponent<engine::BoxCollider>()->size = {12.0f, 0.5f, 30.0f};
    auto* flat = SpawnCar("Sedan", {0.0f, 0.0f, 0.0f});
    // Starts above the slope, whose top is near y = 1.26 here, and drops onto it.
    auto* onSlope = SpawnCar("Sedan", {30.0f, 3.0f, 0.0f});
    // The first 2 s let both cars land and settle. Only movement in the 3 s after that counts as
    // jitter: 0.1 mm on the flat and 1 cm on the slope.
    Seconds(2.0);
    glm::vec3 a = Pos(flat), b = Pos(onSlope);
    Seconds(3.0);
    EXPECT_LT(glm::length(Pos(flat) - a), 1e-4f);
    EXPECT_LT(glm::length(Pos(onSlope) - b), 0.01f) << "held on the slope";
    EXPECT_EQ(onSlope->groundedWheels(), 4);
}

TEST_F(VehicleTest, BrakeLightFollowsTheBrakeOnlyWhenItChanges) {
    MakeGround();
    auto* car = SpawnCar("PoliceCar");
    auto* lights = car->GetComponent<vehicle::CarLights>();
    Settle();
    EXPECT_FALSE(lights->brakeLight->IsKeywordEnabled("_EMISSION"));
    car->brakeInput = 1.0f;
    Frames(2);
    EXPECT_TRUE(lights->brakeLight->IsKeywordEnabled("_EMISSION"));
    // Game code lighting the lamp itself is left alone while the brake does not change.
    car->brakeInput = 0.0f;
    Frames(2);
    // Lit only after the released brake has been handled. Code that rewrote the lamp on each
    // frame, rather than on a change of the brake, would put it out within the next 5 frames.
    lights->brakeLight->EnableKeyword("_EMISSION");
    Frames(5);
    EXPECT_TRUE(lights->brakeLight->IsKeywordEnabled("_EMISSION"));
}

TEST_F(VehicleTest, IndicatorsBlinkWhileSwitchedOn) {
    MakeGround();
    auto* car = SpawnCar("Hatchback");
    auto* lights = car->GetComponent<vehicle::CarLights>();
    car->ToggleLeftIndicator();
    int litFrames = 0, changes = 0;
    bool last = false;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        litFrames += lights->leftLit() ? 1 : 0;
        // last starts out false, so the first lighting counts as a change.
        changes += lights->leftLit() != last ? 1 : 0;
        last = lights->leftLit();
        EXPECT_FALSE(lights->rightLit());
    }
    // At 1.5 flashes a second one flash takes 40 frames, 20 of them lit. The 120 frames hold 3
    // flashes, so about 60 lit frames and up to 6 changes; the slack allows for where the blink
    // starts.
    EXPECT_NEAR(litFrames, 60, 3);  // half the time
    EXPECT_GE(changes, 5);          // 1.5 flashes a second for 2 s
    car->ToggleLeftIndicator();
    Frames(1);
    EXPECT_FALSE(lights->leftLit());
    EXPECT_FALSE(lights->indicatorLeft->IsKeywordEnabled("_EMISSION"));
}

namespace {
// Counts the knocks a cone takes.
class Knocks : public engine::Behaviour {
public:
    int hits = 0;
    // Start of the name of the object whose knocks count; a test sets it to the car it spawned.
    std::string by = "Sedan";
    void OnCollisionEnter(const engine::Collision& c) override {
        // rfind with position 0 is a prefix test, so a suffix on the car's name does not matter.
        // Contacts with objects named otherwise, such as whatever the cone stands on, are not
        // counted.
        if (c.gameObject && c.gameObject->name.rfind(by, 0) == 0) ++hits;
    }
};
}  // namespace

TEST_F(VehicleTest, ConeAtTopSpeedIsHitNotPassedThrough) {
    MakeGround(2000.0f, 100.0f);
    auto* car = SpawnCar("SportsCar", {0.0f, 0.0f, -900.0f});
    car->topSpeed = 160.0f;
    Settle(0.5);
    car->SetFuelInput(1.0f);
    while (car->speed < car->topSpeed - 1.0f && Pos(car).z < 800.0f) Frames(1);
    // The loop above also ends at z = 800, so this tells a car at full speed from one that ran out
    // of road.
    ASSERT_GE(car->speed, car->topSpeed - 1.0f) << "needs to be flat out";
    // A thin cone (a 0.3 m post of 3 kg) just ahead, with nothing but it in the way.
    float coneZ = Pos(car).z + 15.0f;
    auto* cone = Make("Cone");
    cone->transform()->SetPosition({0.0f, 0.0f, coneZ});
    auto* cap = cone->AddComponent<engine::CapsuleCollider>();
    cap->radius = 0.15f;
    cap->height = 0.7f;
    // Half the height, which puts the foot of the capsule at the object's origin on the ground.
    cap->center = {0.0f, 0.35f, 0.0f};
    cone->AddComponent<engine::Rigidbody>()->mass = 3.0f;
    auto* knocks = cone->AddComponent<Knocks>();
    knocks->by = "SportsCar";
    // At 160 km/h the car covers 44.4 m/s, about 0.74 m a frame, more than the cone's 0.3 m width,
    // so checking overlap once a frame could miss it. The 15 m gap takes about 20 frames, which
    // leaves some 40 for the cone to fly.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
    }
    EXPECT_GE(knocks->hits, 1);
    // Passed through, it would stand where it was; hit, it is thrown on down the road.
    EXPECT_GT(cone->transform()->position().z - coneZ, 5.0f);
}
