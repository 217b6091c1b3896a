#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace engine {
// A behaviour that takes part in the frame, as most props with a script do.
class TeardownProp : public Behaviour {
public:
    void Update() override { ++frames; }
    int frames = 0;
};
ENGINE_REFLECT(TeardownProp, Behaviour) {}
}  // namespace engine

// N crates resting on one floor, each with a collider, a body and a behaviour, all touching the
// floor: then the scene is replaced by an empty one. Only the replacement is timed. A scene of
// 100,000 bodies must go in well under a second.
static void BM_TeardownOfBodiesOnOneFloor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Runtime rt;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        GameObject* floor = CreateGameObject("Floor");
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = {side * 1.5f + 10.0f, 1.0f, side * 1.5f + 10.0f};
        for (int i = 0; i < n; ++i) {
            GameObject* crate = CreateGameObject("Crate");
            crate->transform()->SetPosition(
                {(i % side) * 1.5f - side * 0.75f, 0.5f, (i / side) * 1.5f - side * 0.75f});
            crate->AddComponent<BoxCollider>();
            crate->AddComponent<Rigidbody>();
            crate->AddComponent<TeardownProp>();
        }
        for (int i = 0; i < 3; ++i) rt.Step(0.02);  // bodies built, contacts found
        state.counters["pairs"] = static_cast<double>(PhysicsWorld::Get()->contactPairCount());
        state.ResumeTiming();
        rt.ActivateScene(rt.NewScene("Empty", -1));
        rt.Step(Runtime::kHeadlessFrame);
        benchmark::DoNotOptimize(GameObject::Find("Crate"));
    }
}
BENCHMARK(BM_TeardownOfBodiesOnOneFloor)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
