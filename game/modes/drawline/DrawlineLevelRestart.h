#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class DrawlineCarController;
class DrawlineParking;
class coin;

// The restart marker of a level: it stands where the car starts, shows once the car has set
// off or been knocked away, and when tapped clears the line and puts the car back.
class DrawlineLevelRestart : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::GameObject> restartEffect;
    glm::vec3 carScale{1.0f};  // the car's size once it is back

    engine::Ref<DrawlineCarController> drawlineCarController;
    engine::Ref<DrawlineParking> drawlineParking;
    engine::Ref<engine::GameObject> playerCar;
    std::vector<engine::Ref<coin>> coins;

    void Start() override;
    void OnEnable() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    engine::Routine ResetCar();

private:
    void ShowParts(bool on);
    void FindParts();
    bool resetting_ = false;
};

}  // namespace game
