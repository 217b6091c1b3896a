#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Removes road pieces, items and decorations the camera has left behind: once the object's x
// is more than `distance` below the camera's. The road only ever grows toward +x and +z, so x
// alone tells what lies behind.
class ZIRRemoveAfterDistance : public engine::Behaviour {
public:
    float distance = 10.0f;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> camera_;
};

}  // namespace game
