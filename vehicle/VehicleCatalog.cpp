#include "vehicle/VehicleCatalog.h"

#include "engine/core/Runtime.h"
#include "engine/scene/PrefabLibrary.h"
#include "vehicle/VehicleAssembler.h"

namespace vehicle {

namespace {

engine::SystemRegistration g_catalog("VehicleCatalog", "PrefabLibrary",
                                     [] { return std::make_unique<VehicleCatalog>(); });

glm::vec4 Rgb(int hex) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f};
}

std::vector<VehicleDef> MakeAll() {
    std::vector<VehicleDef> v;
    auto add = [&](VehicleDef s) { v.push_back(std::move(s)); };
    VehicleDef s;

    s = {};  // a small, nimble city car: short boot, upright tail
    s.name = "Hatchback", s.style = BodyStyle::Hatchback;
    s.length = 3.9f, s.width = 1.74f, s.beltline = 0.92f, s.roof = 1.46f, s.hood = 0.95f,
    s.trunk = 0.25f;
    s.frontRake = 0.6f, s.rearRake = 0.22f, s.wheelbase = 2.5f, s.wheelRadius = 0.31f;
    s.paint = Rgb(0xE23B2E), s.mass = 1050.0f, s.topSpeed = 150.0f, s.acceleration = 4.6f;
    s.maxSteerAngle = 38.0f, s.cameraDistance = 5.5f, s.cameraHeight = 1.9f;
    add(s);

    s = {};
    s.name = "Sedan", s.style = BodyStyle::Sedan;
    s.length = 4.6f, s.width = 1.8f, s.beltline = 0.92f, s.roof = 1.44f, s.hood = 1.2f,
    s.trunk = 0.9f;
    s.wheelbase = 2.75f, s.wheelRadius = 0.32f;
    s.paint = Rgb(0x2F5DA8), s.mass = 1350.0f, s.topSpeed = 170.0f, s.acceleration = 4.8f;
    s.cameraDistance = 6.0f, s.cameraHeight = 2.0f;
    add(s);

    s = {};  // long roof to the tail
    s.name = "Estate", s.style = BodyStyle::Estate;
    s.length = 4.75f, s.width = 1.82f, s.beltline = 0.94f, s.roof = 1.5f, s.hood = 1.15f,
    s.trunk = 0.12f;
    s.rearRake = 0.12f, s.wheelbase = 2.8f, s.wheelRadius = 0.32f;
    s.paint = Rgb(0x3E7D4E), s.trim = Rgb(0x2A2A2E), s.mass = 1450.0f, s.topSpeed = 165.0f;
    s.acceleration = 4.4f, s.cameraDistance = 6.3f, s.cameraHeight = 2.1f;
    add(s);

    s = {};  // tall and high off the ground, soft in the corners
    s.name = "SUV", s.style = BodyStyle::Suv;
    s.length = 4.7f, s.width = 1.92f, s.clearance = 0.3f, s.beltline = 1.15f, s.roof = 1.78f;
    s.hood = 1.1f, s.trunk = 0.15f, s.frontRake = 0.45f, s.rearRake = 0.15f;
    s.wheelbase = 2.8f, s.wheelRadius = 0.38f, s.wheelWidth = 0.26f, s.suspensionDistance = 0.26f;
    s.paint = Rgb(0x4A4F57), s.trim = Rgb(0x1B1C1F), s.mass = 1900.0f, s.topSpeed = 160.0f;
    s.acceleration = 4.2f, s.grip = 0.95f, s.centerOfMassHeight = 0.75f, s.bodyRoll = 5.0f;
    s.cameraDistance = 6.8f, s.cameraHeight = 2.4f;
    add(s);

    s = {};
    s.name = "Pickup", s.style = BodyStyle::Pickup;
    s.length = 5.2f, s.width = 1.9f, s.clearance = 0.3f, s.beltline = 1.12f, s.roof = 1.8f;
    s.hood = 1.35f, s.trunk = 0.2f, s.frontRake = 0.45f, s.rearRake = 0.08f;
    s.wheelbase = 3.2f, s.wheelRadius = 0.38f, s.wheelWidth = 0.26f, s.suspensionDistance = 0.26f;
    s.paint = Rgb(0xC9C2B0), s.trim = Rgb(0x3A3A3A), s.mass = 2000.0f, s.topSpeed = 150.0f;
    s.acceleration = 4.0f, s.maxSteerAngle = 34.0f, s.centerOfMassHeight = 0.75f, s.bodyRoll = 4.5f;
    s.cameraDistance = 7.2f, s.cameraHeight = 2.5f;
    add(s);

    s = {};  // low, wide, long bonnet, quick and sharp
    s.name = "SportsCar", s.style = BodyStyle::Sports;
    s.length = 4.4f, s.width = 1.9f, s.clearance = 0.14f, s.beltline = 0.78f, s.roof = 1.18f;
    s.hood = 1.55f, s.trunk = 0.75f, s.frontRake = 0.75f, s.rearRake = 0.7f;
    s.wheelbase = 2.6f, s.wheelRadius = 0.33f, s.wheelWidth = 0.28f, s.suspensionDistance = 0.14f;
    s.paint = Rgb(0xF2C418), s.trim = Rgb(0x16161A), s.mass = 1300.0f, s.topSpeed = 240.0f;
    s.acceleration = 7.0f, s.brakeDeceleration = 11.0f, s.grip = 1.2f;
    s.centerOfMassHeight = 0.42f, s.bodyRoll = 2.0f, s.cameraDistance = 5.6f, s.cameraHeight = 1.7f;
    add(s);

    s = {};  // long bonnet, stripes, a lot of shove and a lazy rear
    s.name = "MuscleCar", s.style = BodyStyle::Muscle;
    s.length = 4.8f, s.width = 1.9f, s.clearance = 0.16f, s.beltline = 0.88f, s.roof = 1.32f;
    s.hood = 1.8f, s.trunk = 0.85f, s.frontRake = 0.6f, s.rearRake = 0.65f;
    s.wheelbase = 2.85f, s.wheelRadius = 0.34f, s.wheelWidth = 0.28f;
    s.paint = Rgb(0x1E3A8A), s.accent = Rgb(0xF5F5F5), s.mass = 1600.0f, s.topSpeed = 220.0f;
    s.acceleration = 6.5f, s.grip = 1.0f, s.centerOfMassHeight = 0.5f, s.bodyRoll = 3.5f;
    s.cameraDistance = 6.2f, s.cameraHeight = 1.9f;
    add(s);

    s = {};
    s.name = "Taxi", s.style = BodyStyle::Taxi;
    s.length = 4.6f, s.width = 1.8f, s.beltline = 0.92f, s.roof = 1.46f, s.hood = 1.2f,
    s.trunk = 0.9f;
    s.wheelbase = 2.75f, s.wheelRadius = 0.32f;
    s.paint = Rgb(0xF6B90E), s.trim = Rgb(0x1C1C1C), s.accent = Rgb(0xFFFFFF), s.mass = 1400.0f;
    s.topSpeed = 165.0f, s.acceleration = 4.6f, s.cameraDistance = 6.0f, s.cameraHeight = 2.0f;
    add(s);

    s = {};
    s.name = "PoliceCar", s.style = BodyStyle::Police;
    s.length = 4.8f, s.width = 1.86f, s.beltline = 0.94f, s.roof = 1.46f, s.hood = 1.3f,
    s.trunk = 0.95f;
    s.wheelbase = 2.85f, s.wheelRadius = 0.33f;
    s.paint = Rgb(0x161B2E), s.trim = Rgb(0x101010), s.accent = Rgb(0xF2F2F2), s.mass = 1600.0f;
    s.topSpeed = 200.0f, s.acceleration = 5.8f, s.brakeDeceleration = 10.0f, s.grip = 1.1f;
    s.cameraDistance = 6.2f, s.cameraHeight = 2.0f;
    add(s);

    s = {};  // a box on wheels: short nose, tall flat back
    s.name = "Van", s.style = BodyStyle::Van;
    s.length = 5.0f, s.width = 1.95f, s.clearance = 0.22f, s.beltline = 1.1f, s.roof = 2.2f;
    s.hood = 0.7f, s.trunk = 0.0f, s.frontRake = 0.55f, s.rearRake = 0.0f;
    s.wheelbase = 3.1f, s.wheelRadius = 0.34f, s.wheelWidth = 0.24f, s.suspensionDistance = 0.22f;
    s.paint = Rgb(0xECECEC), s.trim = Rgb(0x2E2E2E), s.mass = 2200.0f, s.topSpeed = 140.0f;
    s.acceleration = 3.6f, s.maxSteerAngle = 35.0f, s.grip = 0.95f, s.centerOfMassHeight = 0.85f;
    s.bodyRoll = 5.0f, s.cameraDistance = 7.5f, s.cameraHeight = 2.9f;
    add(s);

    s = {};  // longer and taller than the van, windows all along
    s.name = "Minibus", s.style = BodyStyle::Minibus;
    s.length = 5.9f, s.width = 2.0f, s.clearance = 0.22f, s.beltline = 1.05f, s.roof = 2.35f;
    s.hood = 0.6f, s.trunk = 0.0f, s.frontRake = 0.4f, s.rearRake = 0.05f;
    s.wheelbase = 3.7f, s.wheelRadius = 0.35f, s.wheelWidth = 0.24f, s.suspensionDistance = 0.22f;
    s.paint = Rgb(0x2E9C9A), s.accent = Rgb(0xF4F1E6), s.trim = Rgb(0x333333), s.mass = 2700.0f;
    s.topSpeed = 130.0f, s.acceleration = 3.2f, s.maxSteerAngle = 34.0f, s.grip = 0.95f;
    s.centerOfMassHeight = 0.9f, s.bodyRoll = 5.5f, s.cameraDistance = 8.5f, s.cameraHeight = 3.2f;
    add(s);

    s = {};  // boxy off-roader: upright screen, big tyres, spare on the back
    s.name = "Jeep", s.style = BodyStyle::Jeep;
    s.length = 4.1f, s.width = 1.85f, s.clearance = 0.36f, s.beltline = 1.12f, s.roof = 1.86f;
    s.hood = 1.05f, s.trunk = 0.1f, s.frontRake = 0.15f, s.rearRake = 0.05f;
    s.wheelbase = 2.45f, s.wheelRadius = 0.4f, s.wheelWidth = 0.3f, s.suspensionDistance = 0.3f;
    s.paint = Rgb(0x5E6B3A), s.trim = Rgb(0x22241E), s.mass = 1750.0f, s.topSpeed = 145.0f;
    s.acceleration = 4.3f, s.maxSteerAngle = 38.0f, s.centerOfMassHeight = 0.8f, s.bodyRoll = 5.0f;
    s.cameraDistance = 6.2f, s.cameraHeight = 2.4f;
    add(s);
    return v;
}

}  // namespace

VehicleCatalog::VehicleCatalog() { RegisterTemplates(); }

const std::vector<VehicleDef>& VehicleCatalog::All() {
    static const std::vector<VehicleDef> all = MakeAll();
    return all;
}

const VehicleDef* VehicleCatalog::Find(const std::string& name) {
    for (const VehicleDef& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

void VehicleCatalog::RegisterTemplates() {
    auto* rt = engine::Runtime::Current();
    auto* prefabs = engine::PrefabLibrary::Get();
    if (!rt || !prefabs) return;
    for (const VehicleDef& s : All()) {
        std::string name = TemplateName(s.name);
        if (prefabs->Find(name, &name)) continue;  // quietly: a miss is expected here
        prefabs->Register(TemplateName(s.name), VehicleAssembler::Build(s, rt->templateScene()));
    }
}

}  // namespace vehicle
