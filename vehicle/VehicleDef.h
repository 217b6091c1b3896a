#pragma once
#include <glm/vec4.hpp>
#include <string>

namespace vehicle {

// The silhouette a vehicle's body is built to.
enum class BodyStyle {
    Hatchback,
    Sedan,
    Estate,
    Suv,
    Pickup,
    Sports,
    Muscle,
    Taxi,
    Police,
    Van,
    Minibus,
    Jeep
};

// Everything that makes one vehicle of the catalogue: its shape, paint, weight, how it drives
// and where the chase camera sits. Lengths in metres, the car's origin on the ground midway
// between the axles, +z forward.
struct VehicleDef {
    std::string name;  // template name under "vehicles/"
    BodyStyle style = BodyStyle::Sedan;
    int price = 0;  // coins in the garage
    // Shape.
    float length = 4.3f, width = 1.8f;
    float clearance = 0.2f;  // underside above the ground
    float beltline = 0.95f;  // top of the lower body (bonnet, doors)
    float roof = 1.45f;      // top of the cabin
    float hood = 1.1f;       // bonnet length from the nose to the windscreen foot
    float trunk = 0.9f;      // boot length from the tail to the rear window foot
    float frontRake = 0.55f, rearRake = 0.45f;  // how far the glass leans in along z
    float wheelbase = 2.6f, wheelRadius = 0.32f, wheelWidth = 0.22f;
    // Paint.
    glm::vec4 paint{0.8f, 0.1f, 0.1f, 1.0f};
    glm::vec4 trim{0.15f, 0.15f, 0.17f, 1.0f};  // bumpers, sills, roof bits
    glm::vec4 accent{1.0f, 1.0f, 1.0f, 1.0f};   // stripes, signs, second colour
    // Driving.
    float mass = 1200.0f;  // kg
    float topSpeed = 150.0f, acceleration = 4.5f, brakeDeceleration = 9.0f;
    float maxSteerAngle = 36.0f, grip = 1.0f;
    float suspensionDistance = 0.2f;
    float centerOfMassHeight = 0.55f, bodyRoll = 3.5f;
    // Chase camera.
    float cameraDistance = 6.0f, cameraHeight = 2.0f;
};

}  // namespace vehicle
