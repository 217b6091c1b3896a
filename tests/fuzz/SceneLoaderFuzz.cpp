#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneLoader.h"
#include "tests/fuzz/FuzzTarget.h"

// Scene text as a designer (or a damaged disk) might leave it: parsed, built, woken for two
// frames, then unloaded. DataError is the loader's answer to bad data; nothing else may escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        engine::PlayerPrefs::Open(":memory:");
        // Nothing the input says may open a link or a window.
        engine::Device::SetLinksDisabled(true);
        engine::Device::SetHeadlessScreen(true);
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Runtime rt;
    try {
        const engine::Value doc = engine::SceneLoader::ParseJson(text, "fuzz.json");
        engine::SceneLoader loader(rt);
        rt.ActivateScene(loader.LoadValue(doc, "fuzz.json", "Fuzz", -1));
        rt.Step(engine::Runtime::kHeadlessFrame);
        rt.Step(engine::Runtime::kHeadlessFrame);
    } catch (const engine::DataError&) {
    }
    return 0;
}
