#pragma once
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "vehicle/VehicleDef.h"

namespace vehicle {

// The vehicles of the game, in garage order, registered as templates "vehicles/NAME" with the
// prefab library of every runtime, so scene data places them with {"prefab": "vehicles/Taxi"}
// and the garages instantiate them by name.
class VehicleCatalog : public engine::EngineSystem {
public:
    VehicleCatalog();
    static const std::vector<VehicleDef>& All();
    static const VehicleDef* Find(const std::string& name);
    static std::string TemplateName(const std::string& name) { return "vehicles/" + name; }
    // Builds and registers every template (once per runtime).
    static void RegisterTemplates();
};

}  // namespace vehicle
