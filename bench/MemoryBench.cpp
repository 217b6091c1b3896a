// What the game itself holds on the heap in a headless level (no GL driver, no window): sounds,
// meshes, pictures, scene objects and physics, the share of the resident memory that is ours.
// Counters in MiB of live heap (glibc's count of bytes handed out, mmapped blocks included),
// over a start with every library emptied:
//   `level`       the heaviest parking level loaded straight away
//   `after_menu`  the main menu, then the same level: what a player who came through the menu
//                 holds while playing
//   `growth`      what a second menu -> level round adds; a scene that leaves something behind
//                 shows here
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/SceneManager.h"
#include "game/core/MenuSession.h"

namespace {

using engine::Runtime;

double LiveHeapMiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

void Load(Runtime& rt, const std::string& scene, int frames) {
    if (scene != "Menu") {
        game::MenuSession::modeName = "Advanced Parking";
        game::MenuSession::LevelNum = 19;
    }
    engine::SceneManager::Get()->LoadNow(scene);
    for (int i = 0; i < frames; ++i) rt.Step(Runtime::kHeadlessFrame);
}

void BM_LiveHeapOfTheHeaviestLevel(benchmark::State& state) {
    double level = 0.0, afterMenu = 0.0, growth = 0.0;
    for (auto _ : state) {
        engine::ClipLibrary::Clear();
        engine::MeshLibrary::Reset();
        engine::TextureLibrary::Reset();
        engine::MaterialLibrary::Clear();
        engine::Device::SetHeadlessScreen(true);
        engine::PlayerPrefs::Open(":memory:");
        engine::Input::Reset();
        engine::TypeRegistry::Get().ResetStatics();
        auto rt = std::make_unique<Runtime>();
        engine::SceneManager::SetFlow("mode");
        malloc_trim(0);
        const double start = LiveHeapMiB();
        Load(*rt, "Driving School+Pakring", 120);
        level = LiveHeapMiB() - start;
        Load(*rt, "Menu", 120);
        Load(*rt, "Driving School+Pakring", 120);
        afterMenu = LiveHeapMiB() - start;
        Load(*rt, "Menu", 120);
        Load(*rt, "Driving School+Pakring", 120);
        growth = LiveHeapMiB() - start - afterMenu;
        rt.reset();
    }
    state.counters["level"] = level;
    state.counters["after_menu"] = afterMenu;
    state.counters["growth"] = growth;
}
BENCHMARK(BM_LiveHeapOfTheHeaviestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
