/*
 * Drives spawned cars over flat ground and checks that the engine, tyre and horn sounds follow
 * what the car is doing. Tests change the car's inputs or the engine source's mute flag, then run
 * frames so the audio can react before the sources are read. The engine source sits on the car
 * itself, and its mute flag also governs the tyre and horn children.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/vehicle/VehicleTestScene.h"
#include "vehicle/CarAudio.h"

namespace {
// Gives null when the car has no child of that name. Callers use the result unchecked, so a
// renamed child crashes the test.
engine::AudioSource* ChildSource(vehicle::CarController* car, const char* name) {
    engine::Transform* t = car->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
}
}  // namespace

TEST_F(VehicleTest, EnginePitchClimbsWithSpeedAndStopsWithTheEngine) {
    MakeGround();
    auto* car = SpawnCar("Sedan");
    auto* engineSound = car->GetComponent<engine::AudioSource>();
    Settle();
    ASSERT_TRUE(engineSound->isPlaying());
    EXPECT_EQ(engineSound->clipName(), "engine");
    // Taken after settling and before any throttle, so the later comparisons measure a climb from
    // true idle.
    const float idle = engineSound->pitch, idleVolume = engineSound->volume;
    car->SetFuelInput(1.0f);
    Seconds(3.0);
    EXPECT_GT(car->speed, 30.0f);
    EXPECT_GT(engineSound->pitch, idle + 0.2f);
    EXPECT_GT(engineSound->volume, idleVolume);
    car->KillEngine();
    Frames(1);
    EXPECT_FALSE(engineSound->isPlaying());
}

TEST_F(VehicleTest, CarSoundsKeepTheMuteGameCodeSets) {
    MakeGround();
    auto* car = SpawnCar("Hatchback");
    auto* engineSound = car->GetComponent<engine::AudioSource>();
    engineSound->mute = true;  // as the game does when the player switched sound off
    Settle();
    EXPECT_TRUE(engineSound->mute) << "the car never unmutes what game code muted";
    EXPECT_TRUE(ChildSource(car, "Tyres")->mute);
    EXPECT_TRUE(ChildSource(car, "Horn")->mute);
    car->Horn();
    Frames(1);
    EXPECT_TRUE(engine::AudioSystem::Get()->mixdown().oneShots.empty()) << "a muted horn is silent";
    engineSound->mute = false;
    // The children pick up the engine source's flag during a frame, not at the moment it is
    // written.
    Frames(1);
    EXPECT_FALSE(ChildSource(car, "Horn")->mute);
    car->Horn();
    Frames(1);
    EXPECT_EQ(engine::AudioSystem::Get()->mixdown().oneShots.size(), 1u);
}

TEST_F(VehicleTest, TyresSquealOnlyWhileSliding) {
    MakeGround();
    auto* car = SpawnCar("Sedan");
    auto* tyres = ChildSource(car, "Tyres");
    Settle();
    car->SetFuelInput(1.0f);
    Seconds(4.0);
    EXPECT_FALSE(tyres->isPlaying()) << "straight-line driving is quiet";
    // Full lock and handbrake together at speed break the tyres loose.
    car->steerInput = 1.0f;
    car->handbrakeInput = true;
    Seconds(0.6);
    EXPECT_TRUE(tyres->isPlaying());
    EXPECT_EQ(tyres->clipName(), "tyre_squeal");
    car->steerInput = 0.0f;
    car->handbrakeInput = false;
    car->SetFuelInput(0.0f);
    car->brakeInput = 1.0f;
    Seconds(6.0);
    EXPECT_FALSE(tyres->isPlaying());
    EXPECT_EQ(car->GetComponent<vehicle::CarAudio>()->slide, 0.0f);
}
