/*
 * Registers the process-wide handling preset name with reflection as a static field.
 */
#include "vehicle/CarSettings.h"

#include "engine/core/Reflect.h"

namespace vehicle {

ENGINE_REFLECT(CarSettings, engine::Component) {
    r.staticField("behaviorType", &CarSettings::behaviorType);
}

}  // namespace vehicle
