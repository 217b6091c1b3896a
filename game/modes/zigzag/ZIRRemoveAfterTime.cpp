/*
 * Counts its own field down by scaled frame time, so a pause holds the countdown and a starting
 * value of zero goes on the first Update.
 */
#include "game/modes/zigzag/ZIRRemoveAfterTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void ZIRRemoveAfterTime::Update() {
    removeAfter -= engine::Time::deltaTime();
    if (removeAfter <= 0.0f) engine::Destroy(gameObject());
}

ENGINE_REFLECT(ZIRRemoveAfterTime, engine::Behaviour) {
    r.field("removeAfter", &ZIRRemoveAfterTime::removeAfter);
}

}  // namespace game
