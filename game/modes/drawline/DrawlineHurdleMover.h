#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

// Slides a hurdle back and forth between where it starts and `travel` beyond, easing at both
// ends; one way and back takes `period` seconds of game time.
class DrawlineHurdleMover : public engine::Behaviour {
public:
    glm::vec3 travel{0.0f};
    float period = 4.0f;

    void Start() override;
    void FixedUpdate() override;
    // Where the hurdle stands `seconds` after the level started.
    glm::vec3 PositionAt(double seconds) const;

private:
    glm::vec3 start_{0.0f};
    double elapsed_ = 0.0;
};

}  // namespace game
