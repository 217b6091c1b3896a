#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/backend/gl/GlContext.h"
#include "engine/backend/scene/OffscreenView.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/MenuSession.h"

// The driving scene with its heaviest parking level (the most cones and parked cars): the load
// headless, and one frame rendered offscreen at 1280x720.

namespace {

using namespace engine;

constexpr int kHeaviestBasicLevel = 13;

std::unique_ptr<Runtime> ParkingRuntime() {
    PlayerPrefs::Open(":memory:");
    TypeRegistry::Get().ResetStatics();
    auto rt = std::make_unique<Runtime>();
    SceneManager::SetFlow("mode");
    game::MenuSession::modeName = "Basic Parking";
    game::MenuSession::LevelNum = kHeaviestBasicLevel;
    return rt;
}

void BM_ParkingSceneLoadHeaviestLevel(benchmark::State& state) {
    Device::SetHeadlessScreen(true);
    auto rt = ParkingRuntime();
    SceneManager::Get()->LoadNow("Menu");
    rt->Step(Runtime::kHeadlessFrame);
    for (auto _ : state) {
        // The load and the first frame, which turns the level on and builds it from its file.
        SceneManager::Get()->LoadNow("Driving School+Pakring");
        rt->Step(Runtime::kHeadlessFrame);
        benchmark::DoNotOptimize(rt->activeScene());
    }
}
BENCHMARK(BM_ParkingSceneLoadHeaviestLevel)->Unit(benchmark::kMillisecond);

void BM_ParkingFrameHeaviestLevel1280x720(benchmark::State& state) {
    std::string error;
    Device::SetHeadlessScreen(false);
    auto view = OffscreenView::Create({1280, 720}, &error);
    if (!view) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    auto rt = ParkingRuntime();
    SceneManager::Get()->LoadNow("Driving School+Pakring");
    for (int i = 0; i < 90; ++i)
        rt->Step(Runtime::kHeadlessFrame);  // past the intro: the HUD is up
    view->Capture();                        // uploads meshes and textures outside the timed frames
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rt->Step(Runtime::kHeadlessFrame);
        view->view().Render({1280, 720}, 0.0);
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.SetLabel(GlContext::RendererString());
    Device::SetHeadlessScreen(true);
}
BENCHMARK(BM_ParkingFrameHeaviestLevel1280x720)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
