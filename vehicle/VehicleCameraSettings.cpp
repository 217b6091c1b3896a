/*
 * Exposes the camera distance and height to reflection under the names "distance" and "height".
 */
#include "vehicle/VehicleCameraSettings.h"

#include "engine/core/Reflect.h"

namespace vehicle {

ENGINE_REFLECT(VehicleCameraSettings, engine::Component) {
    r.field("distance", &VehicleCameraSettings::distance)
        .field("height", &VehicleCameraSettings::height);
}

}  // namespace vehicle
