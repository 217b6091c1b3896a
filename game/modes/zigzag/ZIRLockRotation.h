#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

namespace game {

// Keeps its object's world rotation as it was at set-up, whatever its parent does (a shadow
// or a label riding on a turning car).
class ZIRLockRotation : public engine::Behaviour {
public:
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
