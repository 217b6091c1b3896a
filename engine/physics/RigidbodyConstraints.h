#pragma once
#include "engine/core/Codec.h"

namespace engine {

// Axes a body may not move or turn along, in world space; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}

// How AddForce and AddTorque read their amount.
enum class ForceMode {
    Force,           // newtons, spread over the step, mass matters
    Acceleration,    // m/s², spread over the step, mass ignored
    Impulse,         // N·s, at once, mass matters
    VelocityChange,  // m/s, at once, mass ignored
};

}  // namespace engine

// Mixed combinations are written as their number; data may use a name or a number.
ENGINE_ENUM(engine::RigidbodyConstraints, {"None", engine::RigidbodyConstraints::None},
            {"FreezePositionX", engine::RigidbodyConstraints::FreezePositionX},
            {"FreezePositionY", engine::RigidbodyConstraints::FreezePositionY},
            {"FreezePositionZ", engine::RigidbodyConstraints::FreezePositionZ},
            {"FreezeRotationX", engine::RigidbodyConstraints::FreezeRotationX},
            {"FreezeRotationY", engine::RigidbodyConstraints::FreezeRotationY},
            {"FreezeRotationZ", engine::RigidbodyConstraints::FreezeRotationZ},
            {"FreezePosition", engine::RigidbodyConstraints::FreezePosition},
            {"FreezeRotation", engine::RigidbodyConstraints::FreezeRotation},
            {"FreezeAll", engine::RigidbodyConstraints::FreezeAll})
ENGINE_ENUM(engine::ForceMode, {"Force", engine::ForceMode::Force},
            {"Acceleration", engine::ForceMode::Acceleration},
            {"Impulse", engine::ForceMode::Impulse},
            {"VelocityChange", engine::ForceMode::VelocityChange})
