/*
 * Moves the object along its forward axis by speed times frame time, so its pace does not depend
 * on frame rate.
 */
#include "game/modes/escape/PassingCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void PassingCar::Update() {
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (speed * engine::Time::deltaTime()));
}

ENGINE_REFLECT(PassingCar, engine::Behaviour) { r.field("speed", &PassingCar::speed); }

}  // namespace game
