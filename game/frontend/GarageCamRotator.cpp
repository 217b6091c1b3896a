/*
 * Brings pointer drags and held keys or pad buttons down to one form, a pixel delta, which Turn
 * hands to the orbit's Drag.
 */
#include "game/frontend/GarageCamRotator.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "game/frontend/MainMenuUpdated.h"
#include "game/frontend/rotate_around_object.h"

namespace game {

void GarageCamRotator::OnDrag(const engine::PointerEventData& e) { Turn(e.delta); }

void GarageCamRotator::Update() {
    using engine::Input;
    float dir = 0.0f;
    const auto held = [](const std::string& key, const std::string& pad) {
        return (!key.empty() && Input::GetKey(key)) || (!pad.empty() && Input::GetPadButton(pad));
    };
    // Left and right held together cancel out, and Turn is not called.
    if (held(turnLeftKey, turnLeftPad)) dir -= 1.0f;
    if (held(turnRightKey, turnRightPad)) dir += 1.0f;
    // Scaling by frame time keeps the speed equal at any frame rate: 1500 over 0.02 s is 30
    // pixels. Unscaled time ignores the game's time scale.
    if (dir != 0.0f) Turn({dir * keyTurnSpeed * engine::Time::unscaledDeltaTime(), 0.0f});
}

// The hint goes away on key turns as well, even when no rotator is set.
void GarageCamRotator::Turn(glm::vec2 delta) {
    if (auto* r = rotator.get()) r->Drag(delta);
    if (auto* menu = MainMenuUpdated::instance.get())
        if (auto* hint = menu->Info360.get(); hint && hint->activeSelf()) hint->SetActive(false);
}

ENGINE_REFLECT(GarageCamRotator, engine::Behaviour) {
    r.field("rotator", &GarageCamRotator::rotator)
        .field("turnLeftKey", &GarageCamRotator::turnLeftKey)
        .field("turnRightKey", &GarageCamRotator::turnRightKey)
        .field("turnLeftPad", &GarageCamRotator::turnLeftPad)
        .field("turnRightPad", &GarageCamRotator::turnRightPad)
        .field("keyTurnSpeed", &GarageCamRotator::keyTurnSpeed);
}

}  // namespace game
