/*
 * Times 1,000 fixed physics steps over a yard of falling crates and trigger zones, rebuilt for
 * each iteration by BuildYard. Two clocks run side by side: the benchmark's own covers the whole
 * step loop, and a steady_clock pair around each FixedStep feeds the piling, sleeping and worst
 * figures. Building and teardown happen while the benchmark's clock is paused.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// 200 crates rain onto a floor in a 20 x 10 grid, tumbling through 50 trigger zones on the way,
// and settle: the busy start and the quiet end of a level both count.
std::unique_ptr<Runtime> BuildYard() {
    auto rt = std::make_unique<Runtime>();
    GameObject* floor = CreateGameObject("Floor");
    // Half the floor's thickness down, which puts its top face at y = 0.
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->size = {80.0f, 1.0f, 80.0f};
    for (int i = 0; i < 200; ++i) {
        GameObject* crate = CreateGameObject("Crate");
        // Column i % 20 and row i / 20, 1.6 apart. Crate 47 is in column 7, row 2, so x = 7 * 1.6
        // - 16 = -4.8 and z = 2 * 1.6 - 8 = -4.8; its height is 1 + (47 % 7) * 0.9 = 5.5.
        float x = static_cast<float>(i % 20) * 1.6f - 16.0f,
              z = static_cast<float>(i / 20) * 1.6f - 8.0f;
        crate->transform()->SetPosition({x, 1.0f + static_cast<float>(i % 7) * 0.9f, z});
        // Tilts come from the index rather than a random source, so each yard starts out the same:
        // crate 47 gets 11 and 13 degrees.
        crate->transform()->SetEulerAngles(
            {static_cast<float>(i * 13 % 40), static_cast<float>(i * 29 % 90), 0.0f});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>()->mass = 20.0f;
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* zone = CreateGameObject("Zone");
        // Ten by five zones at twice the crates' spacing; 3 high and centred at 1.5, they reach
        // from the floor up to y = 3.
        zone->transform()->SetPosition({static_cast<float>(i % 10) * 3.2f - 16.0f, 1.5f,
                                        static_cast<float>(i / 10) * 3.2f - 8.0f});
        auto* box = zone->AddComponent<BoxCollider>();
        box->size = {2.0f, 3.0f, 2.0f};
        box->isTrigger = true;
    }
    return rt;
}

}  // namespace

static void BM_Physics200BoxesAnd50Triggers1000Steps(benchmark::State& state) {
    size_t pairs = 0;
    int awake = 0;
    // Steps split by whether any crate was awake going in: the pile-up and the quiet end.
    using Clock = std::chrono::steady_clock;
    double pilingUs = 0.0, sleepingUs = 0.0, worstUs = 0.0;
    long pilingSteps = 0, sleepingSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = BuildYard();
        PhysicsWorld* world = PhysicsWorld::Get();
        world->SyncTransforms();  // native bodies built outside the timing
        // These pointers belong to this iteration's runtime and must not be used after the reset
        // below.
        std::vector<Rigidbody*> crates = GameObject::FindObjectsOfType<Rigidbody>();
        state.ResumeTiming();
        // Starts true so that the first step counts as piling; after that it holds the state left
        // by the step before.
        bool anyAwake = true;
        for (int i = 0; i < 1000; ++i) {
            Clock::time_point start = Clock::now();
            world->FixedStep(0.02f);
            double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            worstUs = std::max(worstUs, us);
            if (anyAwake) {
                pilingUs += us;
                ++pilingSteps;
            } else {
                sleepingUs += us;
                ++sleepingSteps;
            }
            anyAwake = false;
            // Outside the per-step clock but inside the benchmark's, so us_per_step includes this
            // scan and piling_us and sleeping_us do not.
            for (Rigidbody* rb : crates) anyAwake = anyAwake || !rb->IsSleeping();
        }
        state.PauseTiming();
        // Pairs and awake crates are overwritten and describe the last iteration; the step times
        // and counts add up over all of them.
        pairs = world->contactPairCount();
        awake = 0;
        for (Rigidbody* rb : GameObject::FindObjectsOfType<Rigidbody>())
            awake += rb->IsSleeping() ? 0 : 1;
        rt.reset();
        state.ResumeTiming();
    }
    // Inverted rate: elapsed time divided by steps run. An iteration of 50 ms comes out as 50 us
    // per step.
    state.counters["us_per_step"] = benchmark::Counter(
        1000.0 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["pairs_at_end"] = static_cast<double>(pairs);
    state.counters["awake_at_end"] = awake;
    state.counters["piling_us"] = pilingSteps ? pilingUs / static_cast<double>(pilingSteps) : 0.0;
    state.counters["piling_steps"] =
        static_cast<double>(pilingSteps) / static_cast<double>(state.iterations());
    // If the crates never all fell asleep there are no such steps, and the counter reads 0 instead
    // of dividing by zero.
    state.counters["sleeping_us"] =
        sleepingSteps ? sleepingUs / static_cast<double>(sleepingSteps) : 0.0;
    state.counters["worst_us"] = worstUs;
}
BENCHMARK(BM_Physics200BoxesAnd50Triggers1000Steps)->Unit(benchmark::kMillisecond)->Iterations(5);
