#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Meshes by short name, so scene data can say "cone" or "road_corner". Built-in meshes are made
// on first use; code may register its own (a vehicle body assembled from parts) or replace one.
class MeshLibrary {
public:
    // The mesh registered under `name`, or null (with a one-time warning) if there is none.
    static std::shared_ptr<const Mesh> Get(const std::string& name);
    static bool Has(const std::string& name);
    // Registers or replaces a mesh; later Get calls return it.
    static void Register(const std::string& name, Mesh mesh);
    static void Register(const std::string& name, std::shared_ptr<const Mesh> mesh);
    // Names of the meshes the engine can build by itself, in a stable order.
    static std::vector<std::string> BuiltinNames();
    // Forgets registered meshes and rebuilt built-ins, as a fresh process would have them.
    static void Reset();
};

}  // namespace engine
