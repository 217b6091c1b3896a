#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

// Turns its object about Y at 100 degrees per second, from the angles it started with.
class Rotate : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    static constexpr float kDegreesPerSecond = 100.0f;

private:
    glm::vec3 angles_{0.0f};
};

}  // namespace game
