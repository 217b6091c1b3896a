#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// The HUD's hand switch: the steering wheel and the pedals change sides, for players who steer
// with the other hand.
class SteeringAdjustment : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Steering;  // 2: the wheel's own groups
    std::vector<engine::Ref<engine::GameObject>>
        Buttons;                                      // 2: the pedals on the right, on the left
    engine::Ref<engine::ui::Image> steering;          // the wheel
    engine::Ref<engine::Transform> defaultPos, Pos2;  // the wheel's places: left, right
    int posNum = 0;

    void ChangeSteeringDir();
    void Leftsteeringfunc();
    void Rightsteeringfunc();

private:
    void MoveWheelTo(engine::Transform* marker);
};

}  // namespace game
