#pragma once
#include <string>

#include "engine/render/Mesh.h"
#include "vehicle/VehicleDef.h"

namespace vehicle {

// The low-poly look of a vehicle, built from boxes and slanted solids in vertex colours: the
// painted body with its glass and trim, and each lamp group as its own mesh so that it can wear
// its own glowing material.
class VehicleModel {
public:
    enum class Lamp { Head, Brake, Reverse, IndicatorLeft, IndicatorRight };

    static engine::Mesh Body(const VehicleDef& s);
    static engine::Mesh Lamps(const VehicleDef& s, Lamp which);
    // Library names of the meshes Register() makes for a vehicle.
    static std::string BodyMesh(const VehicleDef& s) { return "vehicles/" + s.name + "/body"; }
    static std::string LampMesh(const VehicleDef& s, Lamp which);
    static std::string WheelMesh(const VehicleDef& s) { return "vehicles/" + s.name + "/wheel"; }
    // Puts the body, lamps and wheel of the vehicle into the mesh library.
    static void Register(const VehicleDef& s);
};

}  // namespace vehicle
