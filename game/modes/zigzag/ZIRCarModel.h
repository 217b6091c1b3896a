#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Dresses a runner car as one vehicle of the catalogue: its body, head lamps and four wheels
// (the front two named "Wheels/FL" and "Wheels/FR" for steering), a box to touch items with and
// a body that follows the transform. The runner moves its cars by hand, so none of the driving
// machinery comes along.
class ZIRCarModel : public engine::Behaviour {
public:
    std::string vehicle = "Hatchback";  // catalogue name
    void Awake() override;
};

}  // namespace game
