#pragma once
#include <string>

#include "engine/render/Mesh.h"
#include "vehicle/VehicleSpec.h"

namespace vehicle {

// The low-poly look of a vehicle, built from boxes and slanted solids in vertex colours: the
// painted body with its glass and trim, and each lamp group as its own mesh so that it can wear
// its own glowing material.
class VehicleModel {
public:
    enum class Lamp { Head, Brake, Reverse, IndicatorLeft, IndicatorRight };

    static engine::Mesh Body(const VehicleSpec& s);
    static engine::Mesh Lamps(const VehicleSpec& s, Lamp which);
    // Library names of the meshes Register() makes for a vehicle.
    static std::string BodyMesh(const VehicleSpec& s) { return "vehicles/" + s.name + "/body"; }
    static std::string LampMesh(const VehicleSpec& s, Lamp which);
    static std::string WheelMesh(const VehicleSpec& s) { return "vehicles/" + s.name + "/wheel"; }
    // Puts the body, lamps and wheel of the vehicle into the mesh library.
    static void Register(const VehicleSpec& s);
};

}  // namespace vehicle
