/*
 * Runs the onLeft or onRight calls for a sideways move and returns true; a purely vertical move or
 * an empty list returns false.
 */
#include "game/frontend/ArrowKeyCalls.h"

#include "engine/core/Reflect.h"

namespace game {

bool ArrowKeyCalls::OnMove(glm::vec2 dir) {
    if (dir.x == 0.0f) return false;
    const auto& calls = dir.x < 0.0f ? onLeft : onRight;
    if (calls.empty()) return false;
    engine::Call::InvokeAll(calls);
    return true;
}

ENGINE_REFLECT(ArrowKeyCalls, engine::Behaviour) {
    r.field("onLeft", &ArrowKeyCalls::onLeft).field("onRight", &ArrowKeyCalls::onRight);
}

}  // namespace game
