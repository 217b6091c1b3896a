// How many times faster than real time a headless run plays: every bot table in CI and every
// script pays for this. A minute of game time (3,600 frames of 1/60 s) of the heaviest parking
// level and of the test track, the car driven through the player's keys; the counter
// `x_realtime` is game seconds per wall-clock second; `x_realtime_cpu` the same per second of
// this thread's CPU time, which a busy machine (a CI runner shared with other jobs) moves less.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/LevelBot.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/MenuSession.h"

namespace {

using engine::Runtime;

constexpr int kMinute = 3600;

std::unique_ptr<Runtime> Fresh(const std::string& flow) {
    engine::Device::SetHeadlessScreen(true);
    engine::PlayerPrefs::Open(":memory:");
    engine::Input::Reset();
    engine::TypeRegistry::Get().ResetStatics();
    auto rt = std::make_unique<Runtime>();
    engine::SceneManager::SetFlow(flow);
    return rt;
}

// Full throttle with the wheel swung left and right every few seconds: the car keeps moving,
// turns, and meets kerbs, cones and parked cars, so the contact handling is in the figure.
void DriveFrame(Runtime& rt, int frame) {
    if (frame == 0) engine::Input::InjectKey("w", true);
    if (frame % 150 == 0) {
        const bool left = (frame / 150) % 2 == 0;
        engine::Input::InjectKey(left ? "d" : "a", false);
        engine::Input::InjectKey(left ? "a" : "d", true);
    }
    rt.Step(Runtime::kHeadlessFrame);
}

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Wall and CPU seconds of the timed minutes, added up over the iterations.
struct Tally {
    double wall = 0.0, cpu = 0.0;
    int frames = 0;
    Clock::time_point t0;
    double c0 = 0.0;
    void Begin() { t0 = Clock::now(), c0 = ThreadCpuSeconds(); }
    void End(int n) {
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += ThreadCpuSeconds() - c0;
        frames += n;
    }
    void Report(benchmark::State& state) const {
        const double game = frames * Runtime::kHeadlessFrame;
        state.counters["x_realtime"] = game / wall;
        state.counters["x_realtime_cpu"] = game / cpu;
        state.counters["us_per_frame"] = 1e6 * wall / frames;
    }
};

void BM_HeadlessMinuteHeaviestParkingLevel(benchmark::State& state) {
    const bool bot = state.range(0) != 0;
    Tally tally;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = Fresh("mode");
        game::MenuSession::modeName = "Advanced Parking";
        game::MenuSession::LevelNum = 19;
        engine::SceneManager::Get()->LoadNow("Driving School+Pakring");
        rt->Step(Runtime::kHeadlessFrame);
        std::unique_ptr<engine::LevelBot> player =
            bot ? engine::LevelBots::ForLiveScene() : nullptr;
        state.ResumeTiming();
        tally.Begin();
        for (int i = 0; i < kMinute; ++i) {
            if (player) {
                if (player->outcome() == engine::LevelBot::Outcome::Playing)
                    player->Tick(static_cast<float>(Runtime::kHeadlessFrame));
                rt->Step(Runtime::kHeadlessFrame);
            } else {
                DriveFrame(*rt, i);
            }
        }
        tally.End(kMinute);
        state.PauseTiming();
        if (player) player->Stop();
        rt.reset();
        state.ResumeTiming();
    }
    tally.Report(state);
    state.SetLabel(bot ? "its bot" : "driven into the cones");
}
BENCHMARK(BM_HeadlessMinuteHeaviestParkingLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HeadlessMinuteTestTrack(benchmark::State& state) {
    Tally tally;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = Fresh("mode");
        engine::SceneManager::Get()->LoadNow("TestTrack");
        rt->Step(Runtime::kHeadlessFrame);
        state.ResumeTiming();
        tally.Begin();
        for (int i = 0; i < kMinute; ++i) DriveFrame(*rt, i);
        tally.End(kMinute);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    tally.Report(state);
}
BENCHMARK(BM_HeadlessMinuteTestTrack)->Unit(benchmark::kMillisecond);

}  // namespace
