#pragma once
#include <cmath>
#include <glm/vec2.hpp>

namespace game {

// Sizes the Drawline scene is built with and the path solver plans with, kept in one place so
// the two cannot drift apart. Metres on the ground plane; "along" is a bay's or car's heading.
namespace drawline {

inline constexpr float kCarHalfWidth = 0.8f;
inline constexpr float kCarHalfLength = 1.5f;

// The painted bay, open at the back of its heading, closed at the front.
inline constexpr float kBayHalfWidth = 1.35f;
inline constexpr float kBayHalfLength = 2.2f;
// The parking sign past the bay's closed end: the finger touching it finishes a drawing.
inline constexpr float kSignAlong = 2.6f;
inline constexpr glm::vec2 kSignHalf{0.9f, 0.3f};
// The arrival strip just inside the closed end: a car nose reaching it is parked.
inline constexpr float kZoneAlong = 1.95f;
inline constexpr glm::vec2 kZoneHalf{1.0f, 0.2f};

inline constexpr float kCoinRadius = 0.55f;

// The playable ground inside the screen's top and bottom bars (portrait, 18 x 32 m seen).
inline constexpr glm::vec2 kFieldMin{-8.6f, -12.8f};
inline constexpr glm::vec2 kFieldMax{8.6f, 12.2f};

// Unit vector of a heading in degrees (0 faces +z, 90 faces +x).
inline glm::vec2 Dir(float headingDeg) {
    float r = headingDeg * 3.14159265f / 180.0f;
    return {std::sin(r), std::cos(r)};
}

}  // namespace drawline
}  // namespace game
