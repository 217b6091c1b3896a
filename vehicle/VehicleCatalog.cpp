/*
 * Reads the vehicle catalogue from JSON and turns each entry into a prefab template that Spawn can
 * copy. The file is loaded once, on the first call to All, and that list serves every later
 * lookup. Constructing the catalogue registers the templates, which has to happen before Spawn can
 * find them. Bad data is reported through LevelData::Fail at the entry concerned.
 */
#include "vehicle/VehicleCatalog.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LevelData.h"
#include "engine/scene/PrefabLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "vehicle/VehicleAssembler.h"

namespace vehicle {

namespace {

// The constructor fetches the PrefabLibrary, so that system has to exist first.
engine::SystemRegistration g_catalog("VehicleCatalog", "PrefabLibrary",
                                     [] { return std::make_unique<VehicleCatalog>(); });

// "#RRGGBB" (or "#RRGGBBAA") to a colour.
glm::vec4 Colour(const engine::LevelData& d) {
    std::string t = d.Text();
    // The digits are checked before std::stoi sees them, as it would throw on a non-hex pair and
    // accept one that is only partly hex.
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#' ||
        t.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        d.Fail("a colour \"#RRGGBB\"");
    // "#FF8000" gives 1.0, 128 / 255 = about 0.5, and 0, with alpha 1 because no fourth pair is
    // present.
    auto at = [&](size_t i) { return std::stoi(t.substr(i, 2), nullptr, 16) / 255.0f; };
    return {at(1), at(3), at(5), t.size() == 9 ? at(7) : 1.0f};
}

// The match is exact and case-sensitive. A new style needs a row in the table and a mention in the
// message below.
BodyStyle StyleOf(const engine::LevelData& d) {
    static const std::pair<const char*, BodyStyle> kStyles[] = {
        {"Hatchback", BodyStyle::Hatchback}, {"Sedan", BodyStyle::Sedan},
        {"Estate", BodyStyle::Estate},       {"SUV", BodyStyle::Suv},
        {"Pickup", BodyStyle::Pickup},       {"Sports", BodyStyle::Sports},
        {"Muscle", BodyStyle::Muscle},       {"Taxi", BodyStyle::Taxi},
        {"Police", BodyStyle::Police},       {"Van", BodyStyle::Van},
        {"Minibus", BodyStyle::Minibus},     {"Jeep", BodyStyle::Jeep}};
    std::string name = d.Text();
    for (const auto& [n, style] : kStyles)
        if (name == n) return style;
    // Fail must not return, since there is no style to give back after it.
    d.Fail(
        "a body style (Hatchback, Sedan, Estate, SUV, Pickup, Sports, Muscle, Taxi, Police, "
        "Van, Minibus, Jeep)");
}

// Name and style are read without a fallback; the other fields keep the defaults of VehicleDef
// when absent. A new field must be added to kKeys as well as read below, or files using it are
// rejected. "comment" is accepted but not read.
VehicleDef Read(const engine::LevelData& d) {
    static const char* kKeys[] = {"comment",
                                  "name",
                                  "style",
                                  "price",
                                  "length",
                                  "width",
                                  "clearance",
                                  "beltline",
                                  "roof",
                                  "hood",
                                  "trunk",
                                  "frontRake",
                                  "rearRake",
                                  "wheelbase",
                                  "wheelRadius",
                                  "wheelWidth",
                                  "paint",
                                  "trim",
                                  "accent",
                                  "mass",
                                  "topSpeed",
                                  "acceleration",
                                  "brakeDeceleration",
                                  "maxSteerAngle",
                                  "grip",
                                  "suspensionDistance",
                                  "centerOfMassHeight",
                                  "bodyRoll",
                                  "cameraDistance",
                                  "cameraHeight"};
    if (!d.raw().is_object()) d.Fail("a vehicle {\"name\": ..., \"style\": ...}");
    // Rejecting unknown keys catches misspellings: "topspeed" would otherwise leave the default
    // topSpeed in place without a word.
    for (auto it = d.raw().begin(); it != d.raw().end(); ++it)
        if (std::find_if(std::begin(kKeys), std::end(kKeys),
                         [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
            d[it.key()].Fail("a known vehicle field, not \"" + it.key() + "\"");
    VehicleDef v;
    v.name = d["name"].Text();
    v.style = StyleOf(d["style"]);
    v.price = d.Int("price", v.price);
    // The member's current value is passed as the fallback, so a missing key leaves it unchanged.
    auto num = [&](const char* key, float& out) { out = d.Float(key, out); };
    num("length", v.length), num("width", v.width), num("clearance", v.clearance);
    num("beltline", v.beltline), num("roof", v.roof), num("hood", v.hood), num("trunk", v.trunk);
    num("frontRake", v.frontRake), num("rearRake", v.rearRake), num("wheelbase", v.wheelbase);
    num("wheelRadius", v.wheelRadius), num("wheelWidth", v.wheelWidth), num("mass", v.mass);
    num("topSpeed", v.topSpeed), num("acceleration", v.acceleration);
    num("brakeDeceleration", v.brakeDeceleration), num("maxSteerAngle", v.maxSteerAngle);
    num("grip", v.grip), num("suspensionDistance", v.suspensionDistance);
    num("centerOfMassHeight", v.centerOfMassHeight), num("bodyRoll", v.bodyRoll);
    num("cameraDistance", v.cameraDistance), num("cameraHeight", v.cameraHeight);
    if (d.has("paint")) v.paint = Colour(d["paint"]);
    if (d.has("trim")) v.trim = Colour(d["trim"]);
    if (d.has("accent")) v.accent = Colour(d["accent"]);
    return v;
}

}  // namespace

VehicleCatalog::VehicleCatalog() { RegisterTemplates(); }

std::string VehicleCatalog::Path() { return engine::Assets::Path("vehicles/catalogue.json"); }

// Entries keep their order in the file, which is what Spawn's garageIndex counts.
std::vector<VehicleDef> VehicleCatalog::Load(const std::string& file) {
    engine::LevelData doc(engine::SceneLoader::ReadJsonFile(file), file);
    std::vector<VehicleDef> out;
    for (const engine::LevelData& d : doc["vehicles"].items()) {
        out.push_back(Read(d));
        // The bound leaves out the entry just added, so it is compared only with earlier ones.
        // Names must be unique because templates and lamp materials are looked up by them.
        for (size_t i = 0; i + 1 < out.size(); ++i)
            if (out[i].name == out.back().name) d["name"].Fail("a name not used before");
    }
    // Spawn falls back to entry 0, so an empty list cannot be allowed.
    if (out.empty()) doc["vehicles"].Fail("at least one vehicle");
    return out;
}

// The list is never changed after loading, so references to it and pointers from Find stay valid
// until the program shuts down. Edits to the file show only after a restart.
const std::vector<VehicleDef>& VehicleCatalog::All() {
    static const std::vector<VehicleDef> all = Load(Path());
    return all;
}

const VehicleDef* VehicleCatalog::Find(const std::string& name) {
    for (const VehicleDef& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

engine::GameObject* VehicleCatalog::Spawn(int garageIndex, const glm::vec3& position,
                                          const glm::quat& rotation, engine::Transform* parent) {
    const auto& all = All();
    // An index outside the list selects the first vehicle: with five entries, both -1 and 5 give
    // 0.
    size_t i = garageIndex >= 0 && garageIndex < static_cast<int>(all.size()) ? garageIndex : 0;
    auto* prefabs = engine::PrefabLibrary::Get();
    engine::GameObject* tpl = prefabs ? prefabs->Find(TemplateName(all[i].name)) : nullptr;
    // The result is null when the library or the template is missing, so callers must check it.
    return tpl ? engine::Instantiate(tpl, position, rotation, parent) : nullptr;
}

void VehicleCatalog::RegisterTemplates() {
    auto* rt = engine::Runtime::Current();
    auto* prefabs = engine::PrefabLibrary::Get();
    // Without a runtime or library nothing is registered, and no error is raised.
    if (!rt || !prefabs) return;
    for (const VehicleDef& s : All()) {
        std::string name = TemplateName(s.name);
        // A prefab already registered under this name wins, and no vehicle is built for it.
        if (prefabs->Find(name, &name)) continue;  // quietly: a miss is expected here
        // Building in the template scene keeps the originals out of the active scene; only the
        // copies made by Spawn are meant to be driven.
        prefabs->Register(TemplateName(s.name), VehicleAssembler::Build(s, rt->templateScene()));
    }
}

}  // namespace vehicle
