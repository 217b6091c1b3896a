#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class rotate_around_object;

// On the garage's drag surface: hands every drag to the garage camera's orbit, and the first
// one puts away the drag-to-rotate hint.
class GarageCamRotator : public engine::Behaviour {
public:
    engine::Ref<rotate_around_object> rotator;

    void OnDrag(const engine::PointerEventData& e) override;
};

}  // namespace game
