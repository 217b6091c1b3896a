#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/PrefabLibrary.h"
#include "tests/support/EngineTest.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleCatalog.h"

// A flat test pad and catalogue cars on it, driven through their inputs.
class VehicleTest : public EngineTest {
protected:
    // Tiles rather than one slab: rays against very large boxes come back centimetres off.
    engine::GameObject* MakeGround(float size = 600.0f, float tile = 50.0f) {
        auto* g = Make("Ground");
        int n = std::max(1, static_cast<int>(std::ceil(size / tile)));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                auto* t = Make("Tile", g->transform());
                t->transform()->SetLocalPosition(
                    {(i - (n - 1) * 0.5f) * tile, -0.5f, (j - (n - 1) * 0.5f) * tile});
                t->AddComponent<engine::BoxCollider>()->size = {tile, 1.0f, tile};
            }
        return g;
    }
    vehicle::CarController* SpawnCar(const std::string& name = "Sedan", glm::vec3 at = {0, 0, 0},
                                     float yaw = 0.0f) {
        auto* tpl = engine::PrefabLibrary::Get()->Find(vehicle::VehicleCatalog::TemplateName(name));
        EXPECT_NE(tpl, nullptr) << name;
        auto* go = engine::Instantiate(tpl, at, engine::math::FromEuler({0.0f, yaw, 0.0f}));
        auto* car = go->GetComponent<vehicle::CarController>();
        car->canControl = false;  // the tests press the pedals themselves
        return car;
    }
    // Lets a freshly placed car settle onto its springs.
    void Settle(double s = 1.0) { Seconds(s); }
    static glm::vec3 Pos(vehicle::CarController* c) { return c->transform()->position(); }
    static float Kmh(vehicle::CarController* c) { return c->speed; }
};
