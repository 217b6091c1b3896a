#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "vehicle/HandlingPreset.h"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class CarWheel;
class CarLights;

enum class IndicatorsOn { Off, Left, Right, All };

}  // namespace vehicle

ENGINE_ENUM(vehicle::IndicatorsOn, {"Off", vehicle::IndicatorsOn::Off},
            {"Left", vehicle::IndicatorsOn::Left}, {"Right", vehicle::IndicatorsOn::Right},
            {"All", vehicle::IndicatorsOn::All})

namespace vehicle {

// Drives a car: raycast wheels on the car's Rigidbody with sprung suspension and a grip model
// tuned for an arcade feel, engine and brakes, steering, gears, lamps. Speeds that game code
// reads and writes are km/h. The car's origin is on the ground between its wheels, which is also
// where its mass sits, so it cannot be rolled over by a kerb; the lean of the body in corners and
// under braking is shown on the "Body" child.
//
// With `canControl` it reads the player (DriverControls); without, game code writes
// throttleInput, brakeInput, steerInput and handbrakeInput itself.
class CarController : public engine::Behaviour {
public:
    // ---- what game code sets
    bool canControl = true;
    bool engineRunning = false;
    bool runEngineAtAwake = true;
    float topSpeed = 120.0f;           // km/h; the car is never let past it
    float maxReverseSpeed = 25.0f;     // km/h
    float acceleration = 4.5f;         // m/s² from rest at full throttle (before the preset)
    float brakeDeceleration = 9.0f;    // m/s² at full brake on good grip
    float maxSteerAngle = 36.0f;       // degrees of front-wheel lock at parking speed
    float grip = 1.0f;                 // tyre friction coefficient
    float centerOfMassHeight = 0.55f;  // metres, for load transfer and body lean
    float bodyRollAngle = 3.5f;        // degrees of lean per g of cornering
    float bodyPitchAngle = 2.0f;       // degrees of dive per g of braking
    // The gear control: a scrollbar whose value above 0.5 means reverse. Looked up by the tag
    // "gear" when empty. Without one the car keeps its own gear (`reverseGear`).
    engine::Ref<engine::GameObject> gearControl;
    bool reverseGear = false;
    IndicatorsOn indicators = IndicatorsOn::Off;
    bool headLightsOn = false;

    // ---- inputs, 0..1 (steer -1..1); written from the controls when canControl is set
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    bool handbrakeInput = false;

    // ---- what game code reads
    float speed = 0.0f;       // km/h, the speedometer (never negative)
    float resetTimer = 0.0f;  // seconds since the last Reset
    float steerAngle = 0.0f;  // degrees of front-wheel lock now, right positive

    // The throttle that reaches the engine: the pedal, keys or pad, 0 while the engine is off.
    // Writing it sets the throttle of a car that is not under the player's control.
    float fuelInput() const;
    void SetFuelInput(float v);
    // Signed speed along the car's nose, km/h (negative when rolling backwards).
    float forwardSpeed() const;
    bool reversing() const;  // in reverse gear
    bool braking() const;
    bool leftIndicatorOn() const {
        return indicators == IndicatorsOn::Left || indicators == IndicatorsOn::All;
    }
    bool rightIndicatorOn() const {
        return indicators == IndicatorsOn::Right || indicators == IndicatorsOn::All;
    }
    int groundedWheels() const;
    const std::vector<CarWheel*>& wheels() const { return wheels_; }
    const HandlingPreset& preset() const { return preset_; }

    void StartEngine();
    void KillEngine();
    void ToggleEngine() { engineRunning ? KillEngine() : StartEngine(); }
    // Puts the car at a pose, standing still with straight wheels, and zeroes the reset timer.
    void Reset(const glm::vec3& position, const glm::quat& rotation);
    void ResetTo(engine::GameObject* marker);
    // Stands the car back on its wheels where it is, facing the way it faces.
    void ResetInPlace();
    void ToggleGear();
    void SetIndicator(int which);  // 0 off, 1 left, 2 right, 3 all
    void ToggleLeftIndicator();
    void ToggleRightIndicator();
    void ToggleHazards();
    void ToggleHeadlights() { headLightsOn = !headLightsOn; }
    void Horn();
    // Takes the handling preset again from CarSettings (done at start-up).
    void ApplyPreset();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Rigidbody* body() const;
    engine::GameObject* FindGear();
    void ReadPlayer();
    void ReadKeys();
    void Steer(float dt);
    void DriveWheels(float dt);
    void GovernSpeed();
    void SweepAhead(float dt);
    void UpdateLean(float dt);
    void CollectWheels();

    // ---- runtime only
    std::vector<CarWheel*> wheels_;
    HandlingPreset preset_;
    float steerState_ = 0.0f;  // -1..1, smoothed
    bool analogSteer_ = false;
    float externalFuel_ = 0.0f;
    glm::vec3 lastVelocity_{0.0f};
    glm::vec3 accel_{0.0f};  // smoothed, car space (x right, z forward), m/s²
    float restTime_ = 0.0f;
    float wheelbase_ = 2.5f, track_ = 1.5f;
    glm::quat bodyLean_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace vehicle
