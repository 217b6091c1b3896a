#pragma once
#include <string>

#include "engine/core/Component.h"
#include "vehicle/HandlingPreset.h"

namespace vehicle {

// Process-wide vehicle settings: which handling preset every car drives with. The choice
// survives scene loads, so the game picks it and reloads the scene.
class CarSettings : public engine::Component {
public:
    // "semiarcade" or "fun" (any name other than "semiarcade" reads as "fun").
    static inline std::string behaviorType = "semiarcade";

    static void SelectBehavior(const std::string& name) { behaviorType = name; }
    static HandlingPreset Preset() { return HandlingPreset::Named(behaviorType); }
};

}  // namespace vehicle
