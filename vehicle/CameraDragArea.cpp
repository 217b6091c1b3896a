/*
 * Hands the pointer movement of a drag on a UI panel to the chase camera and marks the drag as
 * under way.
 */
#include "vehicle/CameraDragArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/PointerEventData.h"
#include "vehicle/ChaseCamera.h"

namespace vehicle {

ENGINE_REFLECT(CameraDragArea, engine::Behaviour) {
    r.field("chaseCamera", &CameraDragArea::chaseCamera)
        .field("dragging", &CameraDragArea::dragging);
}

void CameraDragArea::OnDrag(const engine::PointerEventData& e) {
    dragging = true;
    ChaseCamera* cam = chaseCamera.get();
    // Looked up again on every drag while the reference is empty; without any camera the movement
    // is dropped.
    if (!cam) cam = engine::GameObject::FindObjectOfType<ChaseCamera>();
    if (cam) cam->OnDragDelta(e.delta);
}

}  // namespace vehicle
