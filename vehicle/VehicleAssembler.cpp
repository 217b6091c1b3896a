/*
 * Builds a complete vehicle object from a VehicleDef. Build first makes sure the meshes and lamp
 * materials exist, since the parts refer to them by name, then creates the root with its physics,
 * controller, lights and engine sound. The body, lamps, wheels, sound sources and camera mounts
 * are added as children. Positions are local to the root, with +z forward, +x right and y = 0 at
 * the bottom of the tyres.
 */
#include "vehicle/VehicleAssembler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshLibrary.h"
#include "vehicle/CarAudio.h"
#include "vehicle/CarController.h"
#include "vehicle/CarLights.h"
#include "vehicle/CarWheel.h"
#include "vehicle/VehicleCameraSettings.h"
#include "vehicle/VehicleModel.h"

namespace vehicle {

using engine::GameObject;
using glm::vec3;
using glm::vec4;

namespace {

// The lamp string is the first half of the material name, so it must match the names Build uses;
// off becomes the base colour and glow the emission colour.
struct LampLook {
    const char* lamp;
    vec4 off, glow;
};
// Unlit lamps are a dull version of the glow, so a car parked with its lights off still shows
// where they are.
const LampLook kLamps[] = {
    {"HeadLight", {0.78f, 0.8f, 0.74f, 1.0f}, {1.0f, 0.97f, 0.85f, 1.0f}},
    {"BrakeLight", {0.42f, 0.05f, 0.05f, 1.0f}, {1.0f, 0.08f, 0.05f, 1.0f}},
    {"ReverseLight", {0.7f, 0.7f, 0.7f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {"IndicatorLeft", {0.55f, 0.3f, 0.05f, 1.0f}, {1.0f, 0.6f, 0.05f, 1.0f}},
    {"IndicatorRight", {0.55f, 0.3f, 0.05f, 1.0f}, {1.0f, 0.6f, 0.05f, 1.0f}},
};

GameObject* Child(engine::Runtime* rt, engine::Scene* scene, const std::string& name,
                  GameObject* parent, vec3 local = vec3(0.0f)) {
    GameObject* go = rt->NewObject(name, scene, parent->transform(), scene ? false : true);
    go->transform()->SetLocalPosition(local);
    return go;
}

void Show(GameObject* go, const std::string& mesh, const std::string& material) {
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->mesh = mesh;
    mr->SetMaterialName(material);
}

}  // namespace

// Every lamp material name is formed here, so defining and looking up agree: a vehicle named
// "Taxi" gets "HeadLight_Taxi". Two vehicles with the same name would share their lamp materials.
std::string VehicleAssembler::LampMaterial(const VehicleDef& s, const std::string& lamp) {
    return lamp + "_" + s.name;
}

// Materials already in the library are kept, so repeated calls are harmless but changed colours do
// not replace old ones. "VehicleBody" is plain white and shared by the bodies and tyres of all
// vehicles, so it cannot carry one car's paint.
void VehicleAssembler::DefineMaterials(const VehicleDef& s) {
    if (!engine::MaterialLibrary::Find("VehicleBody"))
        engine::MaterialLibrary::Define(engine::Material("VehicleBody", vec4(1.0f)));
    for (const LampLook& l : kLamps) {
        std::string name = LampMaterial(s, l.lamp);
        if (engine::MaterialLibrary::Find(name)) continue;
        engine::Material m(name, l.off);
        m.emissionColor = l.glow;
        engine::MaterialLibrary::Define(m);
    }
}

GameObject* VehicleAssembler::Build(const VehicleDef& s, engine::Scene* scene) {
    auto* rt = engine::Runtime::Current();
    // The body mesh stands for the whole set: the lamp and wheel meshes used below are not
    // checked, so they must be registered together with it.
    if (!engine::MeshLibrary::Has(VehicleModel::BodyMesh(s))) VehicleModel::Register(s);
    DefineMaterials(s);
    const float hl = s.length * 0.5f, hw = s.width * 0.5f;

    GameObject* root = rt->NewObject(s.name, scene, nullptr, scene ? false : true);
    root->tag = "Player";
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->mass = s.mass;
    rb->drag = 0.0f;  // the tyres and engine braking slow it; air drag would cap the top speed
    rb->angularDrag = 0.6f;
    // One box from just above the wheels' reach to the roof: kerbs and ramps meet the tyres.
    auto* box = root->AddComponent<engine::BoxCollider>();
    // With a clearance of 0.17 and a roof at 1.45, the box starts at 0.25, is 1.2 high and has its
    // centre at 0.85.
    float bottom = s.clearance + 0.08f;
    box->size = {s.width, s.roof - bottom, s.length};
    box->center = {0.0f, (s.roof + bottom) * 0.5f, 0.0f};
    box->friction = 0.3f;

    auto* car = root->AddComponent<CarController>();
    car->topSpeed = s.topSpeed;
    car->acceleration = s.acceleration;
    car->brakeDeceleration = s.brakeDeceleration;
    car->maxSteerAngle = s.maxSteerAngle;
    car->grip = s.grip;
    car->centerOfMassHeight = s.centerOfMassHeight;
    car->bodyRollAngle = s.bodyRoll;

    auto* lights = root->AddComponent<CarLights>();
    // These lookups rely on DefineMaterials having run above.
    auto mat = [&](const char* lamp) {
        return engine::MaterialLibrary::Get(LampMaterial(s, lamp));
    };
    lights->headLight = mat("HeadLight");
    lights->brakeLight = mat("BrakeLight");
    lights->reverseLight = mat("ReverseLight");
    lights->indicatorLeft = mat("IndicatorLeft");
    lights->indicatorRight = mat("IndicatorRight");

    auto* cam = root->AddComponent<VehicleCameraSettings>();
    cam->distance = s.cameraDistance;
    cam->height = s.cameraHeight;
    // The car's own source is the engine's; the tyres and the horn sound from children so
    // that a squeal or a honk does not cut the engine.
    auto* engineSound = root->AddComponent<engine::AudioSource>();
    // The engine loop stays silent until something starts it.
    engineSound->playOnAwake = false;
    engineSound->loop = true;
    engineSound->SetClip("engine");
    root->AddComponent<CarAudio>();

    GameObject* body = Child(rt, scene, "Body", root);
    Show(body, VehicleModel::BodyMesh(s), "VehicleBody");
    using L = VehicleModel::Lamp;
    // The names must match those in kLamps, because they select the materials. Each lamp object
    // gets a plural name such as "HeadLights" and hangs under the body, so it leans along with it.
    const std::pair<const char*, L> lamps[] = {{"HeadLight", L::Head},
                                               {"BrakeLight", L::Brake},
                                               {"ReverseLight", L::Reverse},
                                               {"IndicatorLeft", L::IndicatorLeft},
                                               {"IndicatorRight", L::IndicatorRight}};
    for (auto& [name, lamp] : lamps)
        Show(Child(rt, scene, std::string(name) + "s", body), VehicleModel::LampMesh(s, lamp),
             LampMaterial(s, name));

    GameObject* wheels = Child(rt, scene, "Wheels", root);
    // The tyre's outer face ends 3 cm inside the body's side. With a width of 1.8 and a wheel
    // width of 0.2, x is 0.9 - 0.1 - 0.03 = 0.77 and the face lies at 0.87. The axles sit at equal
    // distances ahead of and behind the root.
    float x = hw - s.wheelWidth * 0.5f - 0.03f, z = s.wheelbase * 0.5f;
    const std::tuple<const char*, float, float, bool> corners[] = {
        {"FL", -x, z, true}, {"FR", x, z, true}, {"RL", -x, -z, false}, {"RR", x, -z, false}};
    for (auto& [name, wx, wz, front] : corners) {
        // A centre one radius up puts the bottom of the tyre at the root's own height.
        GameObject* w = Child(rt, scene, name, wheels, {wx, s.wheelRadius, wz});
        auto* cw = w->AddComponent<CarWheel>();
        cw->radius = s.wheelRadius;
        cw->suspensionDistance = s.suspensionDistance;
        cw->steer = front;
        cw->power = true;  // four-wheel drive pulls cleanly out of parking bays
        // Only the rear wheels take the handbrake, and only the front ones steer.
        cw->handbrake = !front;
        GameObject* tyre = Child(rt, scene, "Tyre", w);
        Show(tyre, VehicleModel::WheelMesh(s), "VehicleBody");
    }

    // Unlike the engine source, these get no clip or loop setting here.
    for (const char* name : {"Tyres", "Horn"}) {
        auto* src = Child(rt, scene, name, root)->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
    }

    // Camera mounts: behind the windscreen, and low on the right flank looking ahead.
    Child(rt, scene, "HoodCamera", root, {0.0f, s.roof - 0.12f, hl - s.hood - s.frontRake - 0.1f});
    // The mount sits 0.25 outside the body and 0.35 behind the rear axle; a wheelbase of 2.6 puts
    // it at z = -1.65.
    Child(rt, scene, "WheelCamera", root, {hw + 0.25f, s.wheelRadius + 0.25f, -z - 0.35f});
    return root;
}

}  // namespace vehicle
