/*
 * Keeps one process-wide table from name to shared material, and reads and writes material fields
 * through it. Get creates what it cannot find, Find never does, and Define writes into the
 * instance Get returns, so pointers handed out earlier see the new contents. The codec writes a
 * library material as its name and others as a full record, and reading a name gives back the
 * shared instance.
 */
#include "engine/graphics/MaterialLibrary.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<Material>>& Table() {
    static std::map<std::string, std::shared_ptr<Material>> table;
    return table;
}
}  // namespace

std::shared_ptr<Material> MaterialLibrary::Get(const std::string& name) {
    auto& t = Table();
    auto it = t.find(name);
    if (it != t.end()) return it->second;
    auto m = std::make_shared<Material>(name);
    t[name] = m;
    return m;
}

std::shared_ptr<Material> MaterialLibrary::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::Define(const Material& m) {
    auto target = Get(m.name);
    *target = m;
    return target;
}

std::vector<std::string> MaterialLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [n, m] : Table()) out.push_back(n);
    return out;
}

// Drops just the table's own references: holders keep their materials, but a later Get of the same
// name makes a new one.
void MaterialLibrary::Clear() { Table().clear(); }

Value Codec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m, RefCodec*) {
    if (!m) return nullptr;
    // A library material goes by name; a private one is written out whole.
    if (!m->name.empty() && MaterialLibrary::Find(m->name) == m) return m->name;
    return Codec<MaterialRecord>::Write(MaterialRecord::From(*m), nullptr);
}

void Codec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& out, const Value& v,
                                            RefCodec*) {
    if (v.is_null()) {
        out = nullptr;
    } else if (v.is_string()) {
        out = MaterialLibrary::Get(v.get<std::string>());
    } else if (v.is_object()) {
        MaterialRecord r;
        Codec<MaterialRecord>::Read(r, v, nullptr);
        // A record with nothing but a name is a reference; defining it would overwrite the shared
        // material with defaults.
        if (!r.name.empty() && v.size() == 1)
            out = MaterialLibrary::Get(r.name);
        else if (!r.name.empty())
            out = MaterialLibrary::Define(r.ToMaterial());
        else
            out = std::make_shared<Material>(r.ToMaterial());
    } else {
        Expected("a material name or a material record", v);
    }
}

}  // namespace engine
