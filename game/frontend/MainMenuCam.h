#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The slow turn of the menu's background camera about the world's up axis.
class MainMenuCam : public engine::Behaviour {
public:
    float rotationSpeed = 5.0f;              // degrees per second
    engine::Ref<engine::GameObject> target;  // kept for scene data; the turn does not use it

    void Update() override;
};

}  // namespace game
