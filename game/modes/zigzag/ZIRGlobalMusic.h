#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Music that carries on across scene loads: the first one stays, a copy that comes with a later
// load of the scene removes itself.
class ZIRGlobalMusic : public engine::Behaviour {
public:
    std::string musicTag = "Music";
    float instanceTime = 0.0f;

    void Awake() override;
    void Start() override;
};

}  // namespace game
