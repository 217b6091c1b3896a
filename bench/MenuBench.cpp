/*
 * Measures scene loads through the SceneManager, each followed by one Step so that the scene's
 * first frame is counted with its load. The start-up case makes a new runtime in every iteration,
 * while the gameplay cases share one runtime that has already shown the menu. Both get it from
 * FreshRuntime, which resets the process-wide state first.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"

// Headless: from a fresh runtime to the first frame of the menu, and the load of each gameplay
// scene of the mode menu flow (the frame that builds it and wakes it).

namespace {

// Preferences, screen mode and reflected statics belong to the process, not the Runtime, so they
// are set again here; otherwise one benchmark's state would carry over into the next.
std::unique_ptr<engine::Runtime> FreshRuntime() {
    engine::PlayerPrefs::Open(":memory:");
    engine::Device::SetHeadlessScreen(true);
    engine::TypeRegistry::Get().ResetStatics();
    auto rt = std::make_unique<engine::Runtime>();
    engine::SceneManager::SetFlow("mode");
    return rt;
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto rt = FreshRuntime();
        engine::SceneManager::Get()->LoadNow("Menu");
        rt->Step(engine::Runtime::kHeadlessFrame);
        benchmark::DoNotOptimize(rt->activeScene());
        // FreshRuntime is inside the timed part, but tearing the runtime down is not: without the
        // explicit reset it would be destroyed at the end of the loop body, with the clock
        // running.
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstMenuFrame)->Unit(benchmark::kMillisecond);

void BM_LoadGameplayScene(benchmark::State& state, const std::string& scene) {
    auto rt = FreshRuntime();
    engine::SceneManager::Get()->LoadNow("Menu");
    rt->Step(engine::Runtime::kHeadlessFrame);
    // Only the first pass replaces the menu loaded above; later ones load the scene over its own
    // previous copy.
    for (auto _ : state) {
        engine::SceneManager::Get()->LoadNow(scene);
        rt->Step(engine::Runtime::kHeadlessFrame);
        benchmark::DoNotOptimize(rt->activeScene());
    }
}
BENCHMARK_CAPTURE(BM_LoadGameplayScene, Driving, std::string("Driving School+Pakring"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameplayScene, Drawline, std::string("Drawline Parking"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameplayScene, Escape, std::string("Escape Parking"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameplayScene, Zigzag, std::string("Zigzag Parking"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameplayScene, BackToMenu, std::string("Menu"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameplayScene, TestTrack, std::string("TestTrack"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
