#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The end of the road outside the lot: a passing car that reaches it is switched off and put
// back at the start, and after a few seconds one of the passing cars sets off again.
class CarDisabler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> cars;
    glm::vec3 startingPos{0.0f};  // local position a passing car is put back to
    engine::RoutineHandle routineRef;

    static constexpr int kMinWait = 3, kMaxWait = 6;  // whole seconds

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    engine::Routine EnableCar();
};

}  // namespace game
