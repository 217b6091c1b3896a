/*
 * Registers the process-wide steering choice and the full-lock tilt with reflection as static
 * fields.
 */
#include "vehicle/ControlSettings.h"

#include "engine/core/Reflect.h"

namespace vehicle {

ENGINE_REFLECT(ControlSettings, engine::Component) {
    r.staticField("steerByTilt", &ControlSettings::steerByTilt)
        .staticField("steerByWheel", &ControlSettings::steerByWheel)
        .staticField("tiltForFullLock", &ControlSettings::tiltForFullLock);
}

}  // namespace vehicle
