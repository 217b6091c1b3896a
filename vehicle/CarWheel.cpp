/*
 * Registers a wheel's tuning values for reflection and poses its tyre from the runtime values on
 * each late update.
 */
#include "vehicle/CarWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Reflect.h"

namespace vehicle {

ENGINE_REFLECT(CarWheel, engine::Behaviour) {
    r.field("radius", &CarWheel::radius)
        .field("suspensionDistance", &CarWheel::suspensionDistance)
        .field("spring", &CarWheel::spring)
        .field("damper", &CarWheel::damper)
        .field("steer", &CarWheel::steer)
        .field("power", &CarWheel::power)
        .field("handbrake", &CarWheel::handbrake);
}

void CarWheel::ShowPose() {
    if (transform()->childCount() == 0) return;
    engine::Transform* tyre = transform()->GetChild(0);
    // At rest the spring sits half way, where the model put the wheel.
    float lift = placed ? compression - suspensionDistance * 0.5f : 0.0f;
    // With 0.2 m of travel, a compression of 0.15 lifts the tyre 0.05 m.
    tyre->SetLocalPosition({0.0f, lift, 0.0f});
    // Roll applies first, about the axle, then steering turns the rolled tyre; swapped, the axle
    // would not follow the steering.
    tyre->SetLocalRotation(engine::math::FromEuler({0.0f, steerAngle, 0.0f}) *
                           engine::math::FromEuler({spinAngle, 0.0f, 0.0f}));
}

}  // namespace vehicle
