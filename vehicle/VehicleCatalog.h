#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "vehicle/VehicleDef.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vehicle {

// The vehicles of the game, in garage order, from assets/vehicles/catalogue.json (the one list:
// the scene generators read it too). Each is registered as the template "vehicles/NAME" with
// the prefab library of every runtime, so scene data places them with
// {"prefab": "vehicles/Taxi"} and the garages instantiate them by name or garage index.
class VehicleCatalog : public engine::EngineSystem {
public:
    VehicleCatalog();
    static const std::vector<VehicleDef>& All();
    // Reads a catalogue file; throws DataError with the file and the JSON path of a mistake.
    static std::vector<VehicleDef> Load(const std::string& file);
    static std::string Path();
    static const VehicleDef* Find(const std::string& name);
    // The player's car from a garage index (an index out of range is the first vehicle, as a
    // stale or tampered save should still drive): a copy of its template, placed and woken.
    static engine::GameObject* Spawn(int garageIndex, const glm::vec3& position,
                                     const glm::quat& rotation,
                                     engine::Transform* parent = nullptr);
    static std::string TemplateName(const std::string& name) { return "vehicles/" + name; }
    // Builds and registers every template (once per runtime).
    static void RegisterTemplates();
};

}  // namespace vehicle
