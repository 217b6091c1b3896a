/*
 * Registers the lamp materials and blink rate for reflection and turns the requested lights into
 * emission keywords. Show gates both indicators with one blink phase, passes each lamp to Set with
 * its last shown value, then stores the result for the next comparison.
 */
#include "vehicle/CarLights.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/graphics/MaterialLibrary.h"

namespace vehicle {

ENGINE_REFLECT(CarLights, engine::Behaviour) {
    r.field("brakeLight", &CarLights::brakeLight)
        .field("reverseLight", &CarLights::reverseLight)
        .field("headLight", &CarLights::headLight)
        .field("indicatorLeft", &CarLights::indicatorLeft)
        .field("indicatorRight", &CarLights::indicatorRight)
        .field("blinkRate", &CarLights::blinkRate);
}

void CarLights::Start() {
    // Every lamp starts dark, whatever the material was left at by a previous scene.
    Show(State{}, 0.0f);
}

void CarLights::Set(const std::shared_ptr<engine::Material>& m, bool on, bool was, bool force) {
    if (!m || (on == was && !force)) return;
    if (on)
        m->EnableKeyword(engine::Material::kEmissionKeyword);
    else
        m->DisableKeyword(engine::Material::kEmissionKeyword);
}

void CarLights::Show(const State& s, float time) {
    // Both indicators blink in step, so hazards flash together.
    bool phase = std::fmod(time * blinkRate, 1.0f) < 0.5f;
    // At 1.5 flashes per second, time 0.5 is 0.75 of a cycle, so an indicator that is switched on
    // is dark.
    State now{s.brake, s.reverse, s.head, s.left && phase, s.right && phase};
    Set(brakeLight, now.brake, lit_.brake, first_);
    Set(reverseLight, now.reverse, lit_.reverse, first_);
    Set(headLight, now.head, lit_.head, first_);
    Set(indicatorLeft, now.left, lit_.left, first_);
    Set(indicatorRight, now.right, lit_.right, first_);
    lit_ = now;
    // Until here every Set was forced, so the first Show writes all keywords even where nothing
    // differs.
    first_ = false;
}

}  // namespace vehicle
