/*
 * Passes touch down and touch up on to the UI manager along with the gas pedal to work, and
 * shrinks while held.
 */
#include "game/gameplay/OneTouchPedal.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/gameplay/UiManager.h"

namespace game {

void OneTouchPedal::OnPointerDown(const engine::PointerEventData&) {
    if (auto* ui = UiManager::instance.get()) ui->OneTouchGasPressed(pedal.get());
    // The shrink does not depend on the manager, so the pedal still answers the finger without
    // one.
    transform()->SetLocalScale(glm::vec3(pressedScale, pressedScale, 1.0f));
}

void OneTouchPedal::OnPointerUp(const engine::PointerEventData&) {
    if (auto* ui = UiManager::instance.get()) ui->OneTouchGasReleased(pedal.get());
    transform()->SetLocalScale(glm::vec3(1.0f));
}

ENGINE_REFLECT(OneTouchPedal, engine::Behaviour) {
    r.field("pedal", &OneTouchPedal::pedal).field("pressedScale", &OneTouchPedal::pressedScale);
}

}  // namespace game
