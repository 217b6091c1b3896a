#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A car on the road outside the lot: drives straight ahead along its own forward axis while
// it is switched on; the road end puts it back.
class PassingCar : public engine::Behaviour {
public:
    float speed = 9.0f;  // metres per second
    void Update() override;
};

}  // namespace game
