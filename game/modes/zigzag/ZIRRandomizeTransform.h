#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace game {

// Makes every copy of a decoration look a little different: random angles, size and colour
// at set-up, drawn from the game's seeded random source so a seed gives the same scenery.
class ZIRRandomizeTransform : public engine::Behaviour {
public:
    glm::vec2 rotationRangeX{0.0f, 360.0f}, rotationRangeY{0.0f, 360.0f},
        rotationRangeZ{0.0f, 360.0f};
    glm::vec2 scaleRangeX{1.0f, 1.3f}, scaleRangeY{1.0f, 1.3f}, scaleRangeZ{1.0f, 1.3f};
    bool uniformScale = true;
    std::vector<engine::Color> colorList;

    void Start() override;
};

}  // namespace game
