/*
 * Destroys its object once the camera is far enough past it along x. With distance 10 and the
 * camera at x 25, anything below 15 goes; without a camera nothing is removed.
 */
#include "game/modes/zigzag/ZIRRemoveAfterDistance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

void ZIRRemoveAfterDistance::Start() { camera_ = engine::GameObject::FindWithTag("MainCamera"); }

void ZIRRemoveAfterDistance::Update() {
    auto* cam = camera_.get();
    if (cam && transform()->position().x < cam->transform()->position().x - distance)
        engine::Destroy(gameObject());
}

ENGINE_REFLECT(ZIRRemoveAfterDistance, engine::Behaviour) {
    r.field("distance", &ZIRRemoveAfterDistance::distance);
}

}  // namespace game
