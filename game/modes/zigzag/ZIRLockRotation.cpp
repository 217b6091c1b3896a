/*
 * Takes the world rotation in Start and writes it back in each LateUpdate, after parents have
 * turned in their Update.
 */
#include "game/modes/zigzag/ZIRLockRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

void ZIRLockRotation::Start() { initialRotation = transform()->rotation(); }

void ZIRLockRotation::LateUpdate() { transform()->SetRotation(initialRotation); }

ENGINE_REFLECT(ZIRLockRotation, engine::Behaviour) {
    r.field("initialRotation", &ZIRLockRotation::initialRotation);
}

}  // namespace game
