#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// A host with a frame budget: a script may ask for a day of frames; the fuzzer has no day.
class BudgetHost : public engine::ConsoleHost {
public:
    explicit BudgetHost(engine::Runtime& rt) : rt_(rt) {}
    void StepFrame() override {
        if (++frames_ > 600) throw engine::ScriptError("frame budget spent");
        rt_.Step(engine::Runtime::kHeadlessFrame);
    }
    void LoadScene(const std::string& nameOrIndex) override {
        // Only the small sandbox: the others take long enough to slow the search to a crawl.
        if (nameOrIndex != "EngineSandbox") throw engine::DataError("the fuzzer loads only EngineSandbox");
        engine::SceneManager::Get()->LoadNow(nameOrIndex);
    }
    void Restart() override { throw engine::ScriptError("no restart in the fuzzer"); }
    bool Screenshot(const std::string&) override { return false; }

private:
    engine::Runtime& rt_;
    int frames_ = 0;
};

}  // namespace

// Console text: every line parsed and run against the sandbox scene. A script error is the
// console's answer to a bad line; a crash, a hang or any other exception is a bug.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PlayerPrefs::Open(":memory:");
    // Nothing the input says may open a link or a window.
    engine::Device::SetLinksDisabled(true);
    engine::Device::SetHeadlessScreen(true);
    engine::TypeRegistry::Get().ResetStatics();
    engine::Runtime rt;
    BudgetHost host(rt);
    engine::SceneManager::Get()->LoadNow("EngineSandbox");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    engine::Console console(host, out);
    console.RunScript(in, "fuzz");
    return 0;
}
