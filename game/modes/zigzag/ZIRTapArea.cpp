/*
 * Passes a pointer-down event on to the onPress calls, ignoring its position and button.
 */
#include "game/modes/zigzag/ZIRTapArea.h"

#include "engine/core/Reflect.h"

namespace game {

void ZIRTapArea::OnPointerDown(const engine::PointerEventData&) {
    engine::Call::InvokeAll(onPress);
}

ENGINE_REFLECT(ZIRTapArea, engine::Behaviour) { r.field("onPress", &ZIRTapArea::onPress); }

}  // namespace game
