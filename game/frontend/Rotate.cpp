/*
 * Turns from its own copy of the angles, so a rotation set elsewhere after Start is overwritten on
 * the next Update.
 */
#include "game/frontend/Rotate.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate::Start() { angles_ = transform()->eulerAngles(); }

void Rotate::Update() {
    angles_.y += engine::Time::deltaTime() * kDegreesPerSecond;
    transform()->SetEulerAngles(angles_);
}

ENGINE_REFLECT(Rotate, engine::Behaviour) {}

}  // namespace game
