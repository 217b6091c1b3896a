#include "App.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "sdk/analytics/AnalyticsSdk.h"

using namespace engine;

// The window, renderer and sound, when this build has them.
struct App::Presenter {
    virtual ~Presenter() = default;
};

App::App(CommandLine cl) : cl_(std::move(cl)) {}
App::~App() = default;

std::string App::StartScene() const { return cl_.scene.empty() ? "0" : cl_.scene; }

int App::Start() {
    std::error_code ec;
    std::filesystem::create_directories(Paths::StateDir(), ec);
    if (!ec) Log::SetFile(Paths::StateDir() + "/curbside.log");
    Log::SetQuiet(cl_.headless);

    PlayerPrefs::Open(cl_.prefs.empty() ? PlayerPrefs::DefaultPath() : cl_.prefs);
    // A throw-away run (prefs in memory) keeps no analytics file either, unless asked for one.
    if (!cl_.analyticsLog.empty()) sdk::AnalyticsSdk::SetLogPath(cl_.analyticsLog);
    else if (cl_.prefs != ":memory:") sdk::AnalyticsSdk::SetLogPath(sdk::AnalyticsSdk::DefaultLogPath());
    if (cl_.offline) Device::OverrideNetwork(false);
    if (cl_.ram) Device::OverrideMemory(*cl_.ram);
    if (cl_.os) Device::OverrideOS(*cl_.os);
    Device::SetLinksDisabled(cl_.headless);
    Device::SetHeadlessScreen(cl_.headless && !cl_.render);
    Random::Seed(cl_.seed ? *cl_.seed : (cl_.headless ? 1 : static_cast<uint64_t>(std::time(nullptr))));

    rt_ = std::make_unique<Runtime>();
    SceneManager::SetFlow(cl_.flow);
    try {
        LoadScene(StartScene());
    } catch (const DataError& e) {
        std::fprintf(stderr, "curbside: cannot start: %s\n", e.what());
        return 1;
    }
    return 0;
}

void App::LoadScene(const std::string& nameOrIndex) {
    std::string name = nameOrIndex;
    bool numeric = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
    if (numeric) {
        name = SceneManager::NameAt(std::stoi(nameOrIndex));
        if (name.empty())
            throw DataError("no scene at build index " + nameOrIndex + " of the " + SceneManager::flow() + " build list");
    }
    SceneManager::Get()->LoadNow(name);
    StepFrame();
}

void App::StepFrame() { rt_->Step(Runtime::kHeadlessFrame); }

void App::Restart() {
    rt_->Restart();
    LoadScene("0");
}

bool App::Screenshot(const std::string&) { return false; }

int App::Run() {
    if (!cl_.headless) return RunWindow();
    return RunHeadless();
}

int App::RunHeadless() {
    if (!cl_.script.empty() || cl_.console) {
        Console console(*this, std::cout);
        if (cl_.console) return console.RunScript(std::cin, "stdin");
        std::ifstream in(cl_.script);
        if (!in) {
            std::fprintf(stderr, "curbside: cannot read the script %s\n", cl_.script.c_str());
            return 2;
        }
        return console.RunScript(in, cl_.script);
    }
    int frames = cl_.frames >= 0 ? cl_.frames : 600;
    for (int i = 0; i < frames && !rt_->quitRequested(); ++i) StepFrame();
    std::printf("ran %d frames of \"%s\"\n", frames, SceneManager::activeSceneName().c_str());
    return 0;
}

int App::RunWindow() {
    std::fprintf(stderr, "curbside: this build has no window backend; running headless\n");
    return RunHeadless();
}
