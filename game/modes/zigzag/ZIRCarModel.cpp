/*
 * Builds a car's visible parts and its physics from one catalogue entry when the object awakes.
 * The entry's measurements place the body, lamps and wheels as child objects, then size a box
 * collider and add a kinematic rigidbody on the root. The front wheels are handed to ZIRPlayer
 * last, because they must exist before they can be looked up by path.
 */
#include "game/modes/zigzag/ZIRCarModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshLibrary.h"
#include "game/modes/zigzag/ZIRPlayer.h"
#include "vehicle/VehicleAssembler.h"
#include "vehicle/VehicleCatalog.h"
#include "vehicle/VehicleModel.h"

namespace game {

namespace {
// An empty mesh name gives a bare node for grouping, as "Wheels" uses it; an empty material name
// leaves the renderer's material unset.
engine::GameObject* Part(const std::string& name, engine::Transform* parent,
                         const std::string& mesh, const std::string& material,
                         const glm::vec3& at = glm::vec3(0.0f)) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    if (!mesh.empty()) {
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        if (!material.empty()) r->SetMaterialName(material);
    }
    return go;
}
}  // namespace

void ZIRCarModel::Awake() {
    const auto* def = vehicle::VehicleCatalog::Find(vehicle);
    if (!def) {
        engine::Log::Warn("ZIGZAG",
                          "no vehicle \"" + vehicle + "\" in the catalogue; the car stays bare");
        return;
    }
    const auto& s = *def;
    // Meshes are looked up by name, so a second car of the same vehicle reuses those already
    // registered.
    if (!engine::MeshLibrary::Has(vehicle::VehicleModel::BodyMesh(s)))
        vehicle::VehicleModel::Register(s);
    vehicle::VehicleAssembler::DefineMaterials(s);

    engine::Transform* root = transform();
    engine::GameObject* body =
        Part("Body", root, vehicle::VehicleModel::BodyMesh(s), "VehicleBody");
    Part("HeadLights", body->transform(),
         vehicle::VehicleModel::LampMesh(s, vehicle::VehicleModel::Lamp::Head),
         vehicle::VehicleAssembler::LampMaterial(s, "HeadLight"));
    engine::GameObject* wheels = Part("Wheels", root, "", "");
    // The wheel's outer face sits 0.03 inside the body's side: width 1.8 and wheel width 0.2 give
    // x = 0.9 - 0.1 - 0.03 = 0.77. Placing the centre at wheelRadius height makes the tyre touch
    // the root's y = 0.
    const float x = s.width * 0.5f - s.wheelWidth * 0.5f - 0.03f, z = s.wheelbase * 0.5f;
    const std::pair<const char*, glm::vec2> corners[] = {
        {"FL", {-x, z}}, {"FR", {x, z}}, {"RL", {-x, -z}}, {"RR", {x, -z}}};
    for (const auto& [name, p] : corners)
        Part(name, wheels->transform(), vehicle::VehicleModel::WheelMesh(s), "",
             {p.x, s.wheelRadius, p.y});

    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    // The box spans from clearance to roof: 0.2 and 1.5 give a height of 1.3 centred at 0.85.
    box->size = {s.width, s.roof - s.clearance, s.length};
    box->center = {0.0f, (s.roof + s.clearance) * 0.5f, 0.0f};
    auto* rb = gameObject()->AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    rb->SetKinematic(true);

    // Wheels already assigned are kept; only an empty list is filled.
    if (auto* player = GetComponent<ZIRPlayer>(); player && player->wheels.empty())
        for (const char* front : {"Wheels/FL", "Wheels/FR"})
            player->wheels.push_back(root->Find(front)->gameObject());
}

ENGINE_REFLECT(ZIRCarModel, engine::Behaviour) { r.field("vehicle", &ZIRCarModel::vehicle); }

}  // namespace game
