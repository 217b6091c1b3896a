/*
 * Times the engine core without a window: stepping frames full of behaviours, resuming coroutines,
 * writing preferences and building a scene from a document. The frame and coroutine cases fill a
 * Runtime, step it once untimed so that first-frame work stays out of the figures, then time one
 * Step per iteration. Spinner is the shared workload: its Update is the per-frame cost, its Loop
 * the coroutine cost, and the scene document creates it by name.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
class Spinner : public Behaviour {
public:
    float speed = 90.0f;
    // A fixed 0.016 stands in for the frame time, so the work is the same each frame: at speed 90
    // the angle grows by 1.44.
    void Update() override { angle += speed * 0.016f; }
    float angle = 0;
    // Never finishes: each resume adds one to the caller's counter and suspends again. The
    // coroutine keeps only the pointer, so the int must outlive the last resume.
    Routine Loop(int* resumes) {
        for (;;) {
            co_await WaitForNextFrame{};
            ++*resumes;
        }
    }
};
// BM_LoadSceneOf5000Objects spells this type and field as strings in its scene data, so a rename
// has to be made in both places.
ENGINE_REFLECT(Spinner, Behaviour) { r.field("speed", &Spinner::speed); }
}  // namespace engine

using namespace engine;

static void BM_FrameWith1000Behaviours(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 1000; ++i)
        CreateGameObject("S" + std::to_string(i))->AddComponent<Spinner>();
    rt.Step(Runtime::kHeadlessFrame);
    for (auto _ : state) rt.Step(Runtime::kHeadlessFrame);
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

// The same frame with 10,000 widgets beside the spinners: behaviours that override none of the
// per-frame callbacks, as most buttons, images and props are. Compare with the frame above.
namespace engine {
class StillWidget : public Behaviour {
public:
    void OnEnable() override { ++enables; }
    int enables = 0;
};
ENGINE_REFLECT(StillWidget, Behaviour) {}
}  // namespace engine

static void BM_FrameWith1000BehavioursAnd10000StillWidgets(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < 1000; ++i)
        CreateGameObject("S" + std::to_string(i))->AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i)
        CreateGameObject("W" + std::to_string(i))->AddComponent<StillWidget>();
    rt.Step(Runtime::kHeadlessFrame);
    for (auto _ : state) rt.Step(Runtime::kHeadlessFrame);
}
BENCHMARK(BM_FrameWith1000BehavioursAnd10000StillWidgets)->Unit(benchmark::kMicrosecond);

static void BM_10000RoutineResumes(benchmark::State& state) {
    Runtime rt;
    int resumes = 0;
    for (int i = 0; i < 100; ++i) {
        auto* s = CreateGameObject("R")->AddComponent<Spinner>();
        // 100 objects with 100 routines each make the 10,000, all adding to the one counter.
        for (int j = 0; j < 100; ++j) s->StartRoutine(s->Loop(&resumes));
    }
    rt.Step(Runtime::kHeadlessFrame);
    for (auto _ : state) rt.Step(Runtime::kHeadlessFrame);  // one frame resumes all 10,000
    state.counters["resumes/frame"] =
        benchmark::Counter(resumes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_10000RoutineResumes)->Unit(benchmark::kMicrosecond);

static void BM_CommittedPrefWrite(benchmark::State& state) {
    auto path = std::filesystem::temp_directory_path() / "curbside-bench-prefs.sqlite3";
    // A file left behind by an interrupted run would otherwise be opened with its old contents.
    std::filesystem::remove(path);
    PrefStore store(path.string());
    int i = 0;
    // The value goes up on each pass, so no write repeats the number already stored.
    for (auto _ : state) store.SetInt("Coins", ++i);
    std::filesystem::remove(path);
}
BENCHMARK(BM_CommittedPrefWrite)->Unit(benchmark::kMicrosecond);

static void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    Runtime rt;
    Value objects = Value::array();
    // 50 rows with 99 children each: 50 + 50 * 99 = 5,000 objects, of which the 4,950 children
    // carry a Spinner.
    for (int i = 0; i < 50; ++i) {
        Value kids = Value::array();
        for (int j = 0; j < 99; ++j)
            kids.push_back({{"name", "Cone" + std::to_string(j)},
                            {"position", {j, 0, i}},
                            {"components", {{{"type", "Spinner"}, {"speed", j}}}}});
        objects.push_back({{"name", "Row" + std::to_string(i)}, {"children", kids}});
    }
    Value doc{{"objects", objects}};
    // The document is built once, before the timing; a pass covers making the loader, loading the
    // document and activating the scene.
    for (auto _ : state) {
        SceneLoader loader(rt);
        rt.ActivateScene(loader.LoadValue(doc, "bench.json", "Bench", -1));
    }
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);
