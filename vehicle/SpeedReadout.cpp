/*
 * Rewrites the text on its own object every frame with the gear letter, the speed and a note while
 * the engine is off.
 */
#include "vehicle/SpeedReadout.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "vehicle/CarController.h"

namespace vehicle {

ENGINE_REFLECT(SpeedReadout, engine::Behaviour) { r.field("car", &SpeedReadout::car); }

void SpeedReadout::Update() {
    CarController* c = car.get();
    // The search is repeated each frame while the reference is empty, so a car spawned later is
    // picked up.
    if (!c) c = engine::GameObject::FindObjectOfType<CarController>();
    auto* text = GetComponent<engine::ui::Text>();
    if (!c || !text) return;
    std::string gear = c->reversing() ? "R  " : "D  ";
    // The speed is shown without conversion, so it must already be in km/h; 41.6 reads as 42.
    text->text = gear + std::to_string(static_cast<int>(std::lround(c->speed))) + " km/h" +
                 (c->engineRunning ? "" : "  (engine off: I)");
}

}  // namespace vehicle
