/*
 * Recycles the traffic passing outside the lot. A coroutine waits a few seconds and switches on
 * one random car; a "passingcar" entering the trigger is switched off, put back at the start and
 * begins the next wait.
 */
#include "game/modes/escape/CarDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

namespace game {

void CarDisabler::Start() { routineRef = StartRoutine(EnableCar()); }

void CarDisabler::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other->gameObject();
    if (go->tag != "passingcar") return;
    go->SetActive(false);
    go->transform()->SetLocalPosition(startingPos);
    routineRef = StartRoutine(EnableCar());
}

engine::Routine CarDisabler::EnableCar() {
    // Range leaves out its upper bound, so the + 1 makes the wait 3, 4, 5 or 6 seconds.
    co_await engine::WaitForSeconds{
        static_cast<double>(engine::Random::Range(kMinWait, kMaxWait + 1))};
    if (cars.empty()) co_return;
    // Any car may be picked, one already on the road included.
    if (auto* go = cars[engine::Random::Range(0, static_cast<int>(cars.size()))].get())
        go->SetActive(true);
}

ENGINE_REFLECT(CarDisabler, engine::Behaviour) {
    r.field("cars", &CarDisabler::cars).field("startingPos", &CarDisabler::startingPos);
    r.op("EnableCar", &CarDisabler::EnableCar);
}

}  // namespace game
