#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Pops a freshly placed prop in: its scale grows to 1 over half a second, overshooting a little.
class zigzagPropsCreationAnimation : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
