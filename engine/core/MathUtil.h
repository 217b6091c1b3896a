#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Axis convention: +x right, +y up, +z forward. A positive yaw turns forward towards +x,
// a positive pitch tips it down, and Euler angles apply roll (z), then pitch (x), then yaw (y).
namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float Deg2Rad = kPi / 180.0f;
constexpr float Rad2Deg = 180.0f / kPi;

glm::quat FromEuler(const glm::vec3& degrees);
// Angles in degrees, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// Wraps an angle into [0, 360).
float Repeat360(float degrees);
// Smallest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);

}  // namespace math
}  // namespace engine
