#pragma once
#include <string>

#include "vehicle/VehicleDef.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vehicle {

// Puts a drivable vehicle together from its description: body, lamps, four sprung wheels, collider,
// rigid body, car controller, lamps, camera settings and the hood and wheel camera mounts.
//
//   <name>            Rigidbody, BoxCollider, CarController, CarLights, VehicleCameraSettings,
//                     AudioSource (horn)
//     Body            the painted body (leans in corners); its lamps as children
//     Wheels/FL FR RL RR   CarWheel, each with its tyre as first child
//     HoodCamera, WheelCamera   mounts the chase camera's first-person and wheel views use
class VehicleAssembler {
public:
    // Builds the vehicle in `scene` (the runtime's template scene for templates, or the active
    // scene when null). Meshes and lamp materials are registered first if missing.
    static engine::GameObject* Build(const VehicleDef& s, engine::Scene* scene = nullptr);
    // Library names of the vehicle's lamp materials.
    static std::string LampMaterial(const VehicleDef& s, const std::string& lamp);
    static void DefineMaterials(const VehicleDef& s);
};

}  // namespace vehicle
