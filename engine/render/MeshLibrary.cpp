#include "engine/render/MeshLibrary.h"

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "engine/render/MeshFactory.h"
#include "engine/render/RoadMeshFactory.h"

namespace engine {

namespace {
struct Builtin {
    const char* name;
    Mesh (*make)();
};

const Builtin kBuiltins[] = {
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
};

struct State {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Mesh>> meshes;
    std::set<std::string> warned;
};

State& GetState() {
    static State state;
    return state;
}

const Builtin* FindBuiltin(const std::string& name) {
    for (const auto& b : kBuiltins)
        if (name == b.name) return &b;
    return nullptr;
}
}  // namespace

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& name) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (auto it = s.meshes.find(name); it != s.meshes.end()) return it->second;
    if (const Builtin* b = FindBuiltin(name)) {
        auto mesh = std::make_shared<const Mesh>(b->make());
        s.meshes[name] = mesh;
        return mesh;
    }
    if (s.warned.insert(name).second)
        std::fprintf(stderr, "MESH: no mesh named \"%s\"; register it or use a built-in name\n",
                     name.c_str());
    return nullptr;
}

bool MeshLibrary::Has(const std::string& name) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.meshes.count(name) > 0 || FindBuiltin(name) != nullptr;
}

void MeshLibrary::Register(const std::string& name, Mesh mesh) {
    Register(name, std::make_shared<const Mesh>(std::move(mesh)));
}

void MeshLibrary::Register(const std::string& name, std::shared_ptr<const Mesh> mesh) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.meshes[name] = std::move(mesh);
}

std::vector<std::string> MeshLibrary::BuiltinNames() {
    std::vector<std::string> out;
    for (const auto& b : kBuiltins) out.push_back(b.name);
    return out;
}

void MeshLibrary::Reset() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.meshes.clear();
    s.warned.clear();
}

}  // namespace engine
