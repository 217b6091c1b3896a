#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vehicle {

class CarController;

// Writes a car's speed into the UI text on its object ("42 km/h"): the test track's speedometer.
class SpeedReadout : public engine::Behaviour {
public:
    engine::Ref<CarController> car;  // the first live one when empty
    void Update() override;
};

}  // namespace vehicle
