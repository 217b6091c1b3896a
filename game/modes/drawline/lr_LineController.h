#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

// Keeps a line drawn through a list of scene objects, following them as they move (the
// parking bays' guide line).
class lr_LineController : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> lr;
    std::vector<engine::Ref<engine::Transform>> points;

    void Awake() override;
    void Update() override;
    void SetUpLine(const std::vector<engine::Ref<engine::Transform>>& pts);
    void SetPosition(const std::vector<engine::Ref<engine::Transform>>& pts);
};

}  // namespace game
