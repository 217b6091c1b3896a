// The launching screen painted on the CPU at 1280x720, as a window shows it before the GL
// driver is up: the "Menu" scene's first frame, its UI layers from the scene bridge. The cold
// case is a fresh painter each time (fonts opened, glyphs rasterised, pictures' levels made),
// which is what the first picture pays; the warm case repaints with everything kept.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/scene/SceneRenderer.h"
#include "engine/backend/scene/SceneView.h"
#include "engine/backend/soft/SoftwareUiPainter.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameFingerprint.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The first frame's render list of the "Menu" scene, laid out for a 1280x720 window.
struct LaunchingScreen {
    std::unique_ptr<Runtime> runtime;
    RenderList list;
    LaunchingScreen() {
        PlayerPrefs::Open(":memory:");
        Device::SetHeadlessScreen(false);
        SceneView::SetScreen({kWidth, kHeight});
        TypeRegistry::Get().ResetStatics();
        runtime = std::make_unique<Runtime>();
        SceneManager::SetFlow("mode");
        SceneManager::Get()->LoadNow("Menu");
        runtime->Step(Runtime::kHeadlessFrame);
        SceneRenderer bridge;
        bridge.Build(list);
    }
    ~LaunchingScreen() { Device::SetHeadlessScreen(true); }
    void Paint(SoftwareUiPainter& painter, Image& target) const {
        for (const UiLayer* layer : OrderUi(list).layers) painter.Paint(*layer, target);
    }
};

void BM_PaintLaunchingScreenCold(benchmark::State& state) {
    const LaunchingScreen screen;
    for (auto _ : state) {
        SoftwareUiPainter painter;
        painter.Init(Assets::Root() + "/fonts");
        Image target(kWidth, kHeight, {0, 0, 0, 255});
        screen.Paint(painter, target);
        benchmark::DoNotOptimize(target.Data());
    }
}
BENCHMARK(BM_PaintLaunchingScreenCold)->Unit(benchmark::kMillisecond);

void BM_PaintLaunchingScreenWarm(benchmark::State& state) {
    const LaunchingScreen screen;
    SoftwareUiPainter painter;
    painter.Init(Assets::Root() + "/fonts");
    Image target(kWidth, kHeight, {0, 0, 0, 255});
    for (auto _ : state) {
        screen.Paint(painter, target);
        benchmark::DoNotOptimize(target.Data());
    }
}
BENCHMARK(BM_PaintLaunchingScreenWarm)->Unit(benchmark::kMillisecond);

}  // namespace
