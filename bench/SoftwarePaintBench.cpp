// The launching screen painted on the CPU at 1280x720, as a window shows it before the GL
// driver is up: the "Menu" scene's first frame, its UI layers from the scene bridge. The cold
// case is a fresh painter each time (fonts opened, glyphs rasterised, pictures' levels made),
// which is what the first picture pays; the warm case repaints with everything kept.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/backend/scene/SceneRenderer.h"
#include "engine/backend/scene/SceneView.h"
#include "engine/backend/soft/SoftwareUiFrame.h"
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

// Two successive launching-screen frames (the tyre turned, the bar grown) at a window's size,
// painted one after the other as the plain window does: whole each time, as frames were before
// they repainted only what changed, and through SoftwareUiFrame, which repaints just that.
struct TwoFrames {
    std::unique_ptr<Runtime> runtime;
    RenderList lists[2];
    explicit TwoFrames(glm::ivec2 size) {
        PlayerPrefs::Open(":memory:");
        Device::SetHeadlessScreen(false);
        SceneView::SetScreen(size);
        TypeRegistry::Get().ResetStatics();
        runtime = std::make_unique<Runtime>();
        SceneManager::SetFlow("mode");
        SceneManager::Get()->LoadNow("Menu");
        for (RenderList& list : lists) {
            for (int i = 0; i < 3; ++i) runtime->Step(Runtime::kHeadlessFrame);
            SceneRenderer bridge;
            bridge.Build(list);
        }
    }
    ~TwoFrames() { Device::SetHeadlessScreen(true); }
    static std::vector<PaintedLayer> Layers(const RenderList& list) {
        const UiDrawOrder ui = OrderUi(list);
        std::vector<PaintedLayer> layers;
        for (size_t li = ui.covered ? ui.coverLayer : 0; li < ui.layers.size(); ++li)
            layers.push_back(
                {ui.layers[li], ui.covered && li == ui.coverLayer ? ui.coverElement : 0});
        return layers;
    }
};

void BM_PaintLaunchingFramesWhole(benchmark::State& state) {
    const glm::ivec2 size(state.range(0), state.range(1));
    const TwoFrames frames(size);
    SoftwareUiPainter painter;
    painter.Init(Assets::Root() + "/fonts");
    Image target(size.x, size.y, {0, 0, 0, 255});
    int n = 0;
    for (auto _ : state) {
        std::fill(target.Data(), target.Data() + target.ByteSize(), 0);
        for (const PaintedLayer& l : TwoFrames::Layers(frames.lists[n++ % 2]))
            painter.Paint(*l.layer, target);
        benchmark::DoNotOptimize(target.Data());
    }
}
BENCHMARK(BM_PaintLaunchingFramesWhole)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond);

void BM_PaintLaunchingFramesInPart(benchmark::State& state) {
    const glm::ivec2 size(state.range(0), state.range(1));
    const TwoFrames frames(size);
    SoftwareUiPainter painter;
    painter.Init(Assets::Root() + "/fonts");
    SoftwareUiFrame frame(painter);
    frame.Paint(TwoFrames::Layers(frames.lists[1]), size, true);
    int n = 0;
    for (auto _ : state) {
        frame.Paint(TwoFrames::Layers(frames.lists[n++ % 2]), size, false);
        if (frame.repaintedWhole()) state.SkipWithError("the frames should differ in part only");
        benchmark::DoNotOptimize(frame.picture().Data());
    }
}
BENCHMARK(BM_PaintLaunchingFramesInPart)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond);

}  // namespace
