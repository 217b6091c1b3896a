#pragma once
#include <string>

namespace vehicle {

// How forgiving a car is: multipliers over each vehicle's own tuning. Two are offered, picked by
// name: "semiarcade" keeps the car planted and tidy for parking, "fun" lets the tail step out.
struct HandlingPreset {
    std::string name = "semiarcade";
    float grip = 1.0f;              // friction of every tyre
    float rearGrip = 1.0f;          // extra factor on the rear tyres
    float handbrakeGrip = 0.45f;    // rear grip while the handbrake is held
    float lateralStiffness = 0.7f;  // share of the sideways slip cancelled each step
    float steerSpeed = 3.5f;        // steering travel per second, lock to lock = 2
    float steerReturn = 5.0f;       // how fast the wheels come back to straight
    float highSpeedSteer = 0.35f;   // share of the lock left at 120 km/h
    float yawStability = 0.25f;     // pull of the yaw rate toward what the front wheels ask for
    float power = 1.0f;             // engine force
    float bodyRoll = 1.0f;          // visual lean of the body in corners and under braking

    // "semiarcade" gives the tidy preset; any other name the playful one.
    static HandlingPreset Named(const std::string& name);
};

}  // namespace vehicle
