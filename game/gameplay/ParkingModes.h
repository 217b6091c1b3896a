#pragma once
#include <string>

namespace game::modes {

// The `modeName` texts the driving scene answers to, exactly as the mode menu writes them.
inline constexpr const char* kDrivingSchool = "DS";
inline constexpr const char* kBasic = "Basic Parking";
inline constexpr const char* kAdvanced = "Advanced Parking";
inline constexpr const char* kOneTouch = "One Touch Parking";
inline constexpr const char* kEscape = "Escape Parking";
inline constexpr const char* kDrawline = "Drawline Parking";
inline constexpr const char* kZigzag = "Zigzag Parking";

// The driving scene plays any text outside its table as Basic Parking.
inline bool IsBasic(const std::string& m) {
    return m != kDrivingSchool && m != kAdvanced && m != kOneTouch && m != kEscape;
}

}  // namespace game::modes
