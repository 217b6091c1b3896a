#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/FrameTimer.h"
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
    TimeFrames(state, *view, [&] { rt->Step(Runtime::kHeadlessFrame); });
    state.counters["ui_draws"] = view->view().renderer().Stats().uiDrawCalls;
    state.SetLabel(GlContext::RendererString());
    Device::SetHeadlessScreen(true);
}
BENCHMARK(BM_ParkingFrameHeaviestLevel1280x720)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
