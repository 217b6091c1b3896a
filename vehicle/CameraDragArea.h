#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vehicle {

class ChaseCamera;

// A transparent UI panel whose drags turn the chase camera: sideways drags add to its yaw
// offset (in the orbit view they circle it). `dragging` is true while a finger is down on it.
class CameraDragArea : public engine::Behaviour {
public:
    engine::Ref<ChaseCamera> chaseCamera;  // the first live one when empty
    bool dragging = false;

    void OnBeginDrag(const engine::PointerEventData& e) override { dragging = true; }
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override { dragging = false; }
    void OnPointerUp(const engine::PointerEventData& e) override { dragging = false; }
};

}  // namespace vehicle
