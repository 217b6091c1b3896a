#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class rotate_around_object;

// On the garage's drag surface: hands every drag to the garage camera's orbit, and the first
// one puts away the drag-to-rotate hint. Held keys and pad buttons turn the view too, for
// keyboard and gamepad players, whose arrows and d-pad move the menu selection.
class GarageCamRotator : public engine::Behaviour {
public:
    engine::Ref<rotate_around_object> rotator;
    std::string turnLeftKey, turnRightKey;  // empty: no key
    std::string turnLeftPad, turnRightPad;  // pad buttons ("lb", "rb"); empty: none
    float keyTurnSpeed = 1500.0f;           // screen pixels of drag per second a key stands for

    void OnDrag(const engine::PointerEventData& e) override;
    void Update() override;

private:
    void Turn(glm::vec2 delta);
};

}  // namespace game
