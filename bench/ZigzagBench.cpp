// The zigzag runner at its busiest: a long bot run past 5,000 points, so the game runs at
// twice the speed with the road, items and scenery of a whole screen alive. One headless frame,
// one offscreen frame at 1280x720, and the objects and memory over ten minutes of play (the
// road must not pile up behind the car). Each case reports the live objects it ran with.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/FrameTimer.h"
#include "engine/backend/scene/OffscreenView.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/modes/zigzag/ZIRBot.h"
#include "game/modes/zigzag/ZIRGameController.h"

namespace {

using engine::Runtime;

struct Run {
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<game::ZIRBot> bot;
    int restarts = 0;
    game::ZIRGameController* controller = nullptr;
    bool submitDown = false;

    Run() {
        engine::PlayerPrefs::Open(":memory:");
        engine::Input::Reset();
        engine::TypeRegistry::Get().ResetStatics();
        rt = std::make_unique<Runtime>();
        engine::SceneManager::SetFlow("mode");
        engine::SceneManager::Get()->LoadNow("Zigzag Parking");
        rt->Step(Runtime::kHeadlessFrame);
        bot = std::make_unique<game::ZIRBot>();
    }
    // One frame of play; a finished run is played again with Submit, as a player would, and
    // the fresh scene gets a fresh bot.
    void Frame() {
        auto* gc = game::ZIRGameController::Live();
        if (gc != controller) {
            if (controller) ++restarts;
            controller = gc;
            bot = std::make_unique<game::ZIRBot>();
        }
        if (gc && gc->isGameOver)
            engine::Input::InjectButton("Submit", submitDown = !submitDown);
        else
            bot->Tick(static_cast<float>(Runtime::kHeadlessFrame));
        rt->Step(Runtime::kHeadlessFrame);
    }
    void PlayToSpeedTwo() {
        for (int i = 0; i < 60 * 120; ++i) {
            auto* gc = game::ZIRGameController::Live();
            if (gc && gc->score >= 5000 && !gc->isGameOver) return;
            Frame();
        }
    }
    size_t objects() const { return rt->activeScene()->size(); }
};

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

void BM_ZigzagHeadlessFrameAtSpeedTwo(benchmark::State& state) {
    Run run;
    run.PlayToSpeedTwo();
    for (auto _ : state) run.Frame();
    state.counters["objects"] = static_cast<double>(run.objects());
    state.counters["time_scale"] = engine::Time::timeScale();
}
BENCHMARK(BM_ZigzagHeadlessFrameAtSpeedTwo)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_ZigzagOffscreenFrameAtSpeedTwo(benchmark::State& state) {
    std::string error;
    engine::Device::SetHeadlessScreen(false);
    auto view = engine::OffscreenView::Create({1280, 720}, &error);
    if (!view) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        engine::Device::SetHeadlessScreen(true);
        return;
    }
    Run run;
    run.PlayToSpeedTwo();
    view->Capture();  // meshes and textures upload outside the timed frames
    TimeFrames(state, *view, [&] { run.Frame(); });
    state.counters["objects"] = static_cast<double>(run.objects());
    state.counters["time_scale"] = engine::Time::timeScale();
    engine::Device::SetHeadlessScreen(true);
}
BENCHMARK(BM_ZigzagOffscreenFrameAtSpeedTwo)->Iterations(300)->Unit(benchmark::kMillisecond);

// Ten minutes of play at 60 frames a second. Objects and resident memory after the first
// minute against the end: flat when pieces behind the car go away.
void BM_ZigzagTenMinutesMemory(benchmark::State& state) {
    for (auto _ : state) {
        Run run;
        size_t peakObjects = 0;
        for (int i = 0; i < 60 * 60; ++i)
            run.Frame(), peakObjects = std::max(peakObjects, run.objects());
        const long rssAfterMinute = ResidentKb();
        const size_t objectsAfterMinute = run.objects();
        for (int i = 0; i < 60 * 60 * 9; ++i)
            run.Frame(), peakObjects = std::max(peakObjects, run.objects());
        state.counters["objects_1min"] = static_cast<double>(objectsAfterMinute);
        state.counters["objects_10min"] = static_cast<double>(run.objects());
        state.counters["objects_peak"] = static_cast<double>(peakObjects);
        state.counters["rss_growth_kb"] = static_cast<double>(ResidentKb() - rssAfterMinute);
        state.counters["runs_replayed"] = run.restarts;
    }
}
BENCHMARK(BM_ZigzagTenMinutesMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
