/*
 * Backs the static mesh functions with one shared table that pairs short names with MeshFactory
 * and RoadMeshFactory calls. Each function forwards to the NamedLibrary behind Lib(), which does
 * the locking, building and caching. A built-in mesh is made when its name is first asked for, and
 * later callers share that same mesh until it is replaced or the library is reset.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshFactory.h"
#include "engine/render/NamedLibrary.h"
#include "engine/render/RoadMeshFactory.h"

namespace engine {

namespace {
NamedLibrary<Mesh>& Lib() {
    // A function-local static is built on the first call, once even if threads race, so start-up
    // code elsewhere can use the library. The lambdas must capture nothing, since they are stored
    // as plain function pointers; they also let the factories' default arguments apply. Items are
    // cached by name, so "box" and "cube" give two separate, equal meshes.
    static NamedLibrary<Mesh> lib(
        "MESH", {
                    {"box", [] { return MeshFactory::Box(); }},
                    {"cube", [] { return MeshFactory::Box(); }},
                    {"bevel_box", [] { return MeshFactory::BevelBox(); }},
                    {"cylinder", [] { return MeshFactory::Cylinder(); }},
                    {"cone", [] { return MeshFactory::Cone(); }},
                    {"sphere", [] { return MeshFactory::Sphere(); }},
                    {"capsule", [] { return MeshFactory::Capsule(); }},
                    {"plane", [] { return MeshFactory::Plane(); }},
                    {"quad", [] { return MeshFactory::Quad(); }},
                    {"wheel", [] { return MeshFactory::Wheel(); }},
                    {"traffic_cone", [] { return MeshFactory::TrafficCone(); }},
                    {"grass_tuft", [] { return MeshFactory::GrassTuft(); }},
                    {"ground_mottle", [] { return MeshFactory::GroundMottle(); }},
                    // For one lot the player drives on: more and smaller flecks.
                    {"ground_mottle_fine",
                     [] { return MeshFactory::GroundMottle(2, 240, 0.8f, 5, 0.45f); }},
                    {"kerb_stripes", [] { return MeshFactory::KerbStripes(); }},
                    {"road_straight", [] { return RoadMeshFactory::Straight(); }},
                    {"road_corner", [] { return RoadMeshFactory::Corner(); }},
                    {"road_t", [] { return RoadMeshFactory::TJunction(); }},
                    {"road_cross", [] { return RoadMeshFactory::Crossing(); }},
                    {"road_zebra", [] { return RoadMeshFactory::Zebra(); }},
                    {"arrow", [] { return RoadMeshFactory::Arrow(); }},
                    {"sign_round", [] { return RoadMeshFactory::Sign(SignShape::Round); }},
                    {"sign_triangle", [] { return RoadMeshFactory::Sign(SignShape::Triangle); }},
                    {"sign_octagon", [] { return RoadMeshFactory::Sign(SignShape::Octagon); }},
                    {"sign_square", [] { return RoadMeshFactory::Sign(SignShape::Square); }},
                });
    return lib;
}
}  // namespace

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& name) { return Lib().Get(name); }
bool MeshLibrary::Has(const std::string& name) { return Lib().Has(name); }
// Moves the mesh into a new const shared object, so it cannot be changed through the library
// afterwards.
void MeshLibrary::Register(const std::string& name, Mesh item) {
    Lib().Register(name, std::make_shared<const Mesh>(std::move(item)));
}
void MeshLibrary::Register(const std::string& name, std::shared_ptr<const Mesh> item) {
    Lib().Register(name, std::move(item));
}
std::vector<std::string> MeshLibrary::BuiltinNames() { return Lib().BuiltinNames(); }
// Drops only the library's own references: a mesh lives on while someone holds its shared_ptr, but
// a raw pointer such as DrawItem::mesh does not keep it alive.
void MeshLibrary::Reset() { Lib().Reset(); }

}  // namespace engine
