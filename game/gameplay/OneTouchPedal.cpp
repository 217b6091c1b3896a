#include "game/gameplay/OneTouchPedal.h"

#include "engine/core/Reflect.h"
#include "game/gameplay/UiManager.h"

namespace game {

void OneTouchPedal::OnPointerDown(const engine::PointerEventData&) {
    if (auto* ui = UiManager::instance.get()) ui->OneTouchGasPressed(pedal.get());
}

void OneTouchPedal::OnPointerUp(const engine::PointerEventData&) {
    if (auto* ui = UiManager::instance.get()) ui->OneTouchGasReleased(pedal.get());
}

ENGINE_REFLECT(OneTouchPedal, engine::Behaviour) { r.field("pedal", &OneTouchPedal::pedal); }

}  // namespace game
