#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A splash screen: five seconds after it starts, the scene at build index 1 loads.
class LoadingScript : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine LoadNext();
};

}  // namespace game
