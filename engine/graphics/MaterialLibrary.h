#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/graphics/MaterialRecord.h"
#include "engine/render/Material.h"

namespace engine {

// Materials shared by name ("BrakeLight", "GarageWall"): every renderer and field that names
// one holds the same instance, so changing it changes them all. Main thread only.
class MaterialLibrary {
public:
    // The named material, made (plain white) on first use so data may name it before it is
    // defined.
    static std::shared_ptr<Material> Get(const std::string& name);
    // The named material or nullptr.
    static std::shared_ptr<Material> Find(const std::string& name);
    // Sets the named material's contents; holders of it see the change.
    static std::shared_ptr<Material> Define(const Material& m);
    static std::vector<std::string> Names();
    // Forgets every material, as a fresh process has none.
    static void Clear();
};

// Material fields of game components: a library name ("BrakeLight"), an inline record
// (defined in the library when it has a name), or null.
template <>
struct Codec<std::shared_ptr<Material>> {
    static const char* name() { return "Material"; }
    static Value Write(const std::shared_ptr<Material>& m, RefCodec*);
    static void Read(std::shared_ptr<Material>& out, const Value& v, RefCodec*);
};

}  // namespace engine
