#include "App.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "BotDemo.h"
#include "SaveNotice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/console/Console.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/HeapTrim.h"
#include "engine/core/LevelBot.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/core/StartupTimes.h"
#include "engine/core/Time.h"
#include "engine/device/DesktopSettings.h"
#include "engine/device/Device.h"
#include "engine/device/Paths.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GraphicsQuality.h"
#include "game/core/MenuSession.h"
#include "game/core/ModeTable.h"
#include "game/core/SettingsStore.h"
#include "game/frontend/OpeningColor.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/analytics/AnalyticsSdk.h"

#ifdef CURBSIDE_HAS_BACKEND
#include "engine/backend/platform/WindowSession.h"
#include "engine/backend/scene/FrameCheck.h"
#include "engine/backend/scene/OffscreenView.h"
#include "engine/render/Png.h"
#endif

using namespace engine;

// The window, renderer and sound, when this build has them: a window for play, or an
// offscreen view for `--render` scripts and the demo.
struct App::Presenter {
#ifdef CURBSIDE_HAS_BACKEND
    std::unique_ptr<WindowSession> window;
    std::unique_ptr<OffscreenView> offscreen;
#endif
    std::string error;  // why the window could not open
};

namespace {
// libX11 parses the locale's Compose table each time an input method opens, and SDL opens one
// as its video starts on the main thread: on a UTF-8 locale about half of that start. libX11
// keeps the parsed table in a cache folder when there is one (it writes none for root); where
// the player has none, the game's state folder holds it.
void OfferComposeCache() {
    if (std::getenv("XCOMPOSECACHE")) return;
    std::error_code ec;
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::is_directory(std::string(home) + "/.compose-cache", ec)) return;
    const std::string dir = Paths::StateDir() + "/compose-cache";
    std::filesystem::create_directories(dir, ec);
    if (!ec) setenv("XCOMPOSECACHE", dir.c_str(), 0);
}

// The folder of the binary: the demo leaves its pictures beside it (build/).
std::string BinaryDir() {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}
}  // namespace

App::App(CommandLine cl) : cl_(std::move(cl)) {}
App::~App() = default;

// The demo shows the car on the test track; otherwise the flow's first scene.
std::string App::StartScene() const {
    if (!cl_.scene.empty()) return cl_.scene;
    return cl_.demo ? "TestTrack" : "0";
}

int App::Start() {
    // A window's sounds are made on the engine's loading thread while the window opens; a
    // headless run makes each when it is first asked for, so short scripts pay for none.
    if (!cl_.headless && !cl_.demo) ClipLibrary::StartLoading();
    // The first scene's file is read and parsed on a loading thread while the window opens.
    SceneManager::SetFlow(cl_.flow);
    if (!cl_.headless && !cl_.demo && !cl_.render) PrefetchStartScene();
    std::error_code ec;
    std::filesystem::create_directories(Paths::StateDir(), ec);
    if (!ec)
        Log::SetFile(Paths::StateDir() + "/curbside.log",
                     std::string("curbside ") + CURBSIDE_VERSION + " started");
    Log::SetQuiet(cl_.headless);

    // With no screen to play on the game plays its demo, and a demo must not touch the
    // player's saves: it keeps them in memory unless --prefs says otherwise.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!cl_.headless && !cl_.demo && !(x11 && *x11) && !(wayland && *wayland)) {
        cl_.demo = true;
        noDisplay_ = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
    // The player's volumes, keys and window in a window; scripts, tests and the demo play on
    // the defaults (so every bot and script means the same keys) unless --settings names a file.
    auto openSettings = [this] {
        game::SettingsStore::Open(cl_.settings                 ? *cl_.settings
                                  : (cl_.headless || cl_.demo) ? ""
                                                               : DesktopSettings::DefaultPath());
    };
    openSettings();
    // The window first: it opens on the launching screen's colour while the saves, the
    // runtime and the first scene are made ready behind it.
    const bool wasDemo = cl_.demo;
    OpenWindow();
    if (cl_.demo && !wasDemo) openSettings();  // no window after all: the demo's defaults
    if (cl_.demo && cl_.prefs.empty()) cl_.prefs = ":memory:";

    PlayerPrefs::Open(cl_.prefs.empty() ? PlayerPrefs::DefaultPath() : cl_.prefs);
    const PrefStore& store = PlayerPrefs::Store();
    if (store.mode() == PrefStore::Mode::Refused) {
        // Someone else's file: touching it could lose their data, so the game does not start.
        std::fprintf(stderr,
                     "curbside: %s; it was left untouched (pass --prefs with another path)\n",
                     store.problem().c_str());
        return 2;
    }
    if (store.mode() == PrefStore::Mode::Unsaved)
        std::fprintf(stderr, "curbside: %s\n", store.problem().c_str());
    StartupTimes::Mark("prefs");
    // A throw-away run (prefs in memory) keeps no analytics file either, unless asked for one.
    if (!cl_.analyticsLog.empty())
        sdk::AnalyticsSdk::SetLogPath(cl_.analyticsLog);
    else if (cl_.prefs != ":memory:")
        sdk::AnalyticsSdk::SetLogPath(sdk::AnalyticsSdk::DefaultLogPath());
    if (cl_.offline) Device::OverrideNetwork(false);
    if (cl_.ram) Device::OverrideMemory(*cl_.ram);
    if (cl_.os) Device::OverrideOS(*cl_.os);
    Device::SetLinksDisabled(cl_.headless);
    Device::SetHeadlessScreen(cl_.headless && !cl_.render);
    Random::Seed(cl_.seed ? *cl_.seed
                          : (cl_.headless ? 1 : static_cast<uint64_t>(std::time(nullptr))));

    if (cl_.mode) {
        const game::ModeInfo* mode = game::ModeTable::Find(*cl_.mode);
        if (!mode) {
            std::fprintf(stderr, "curbside: --level: no mode named \"%s\"\n", cl_.mode->c_str());
            return 2;
        }
        if (mode->levelCount > 0 && cl_.level >= mode->levelCount) {
            std::fprintf(stderr, "curbside: --level: %s has levels 0 to %d\n", cl_.mode->c_str(),
                         mode->levelCount - 1);
            return 2;
        }
    }

    ConfigureAds();
    rt_ = std::make_unique<Runtime>();
    if (cl_.mode) {
        // After the runtime takes its snapshot of the class-wide fields, as the menu writes them.
        game::MenuSession::modeName = *cl_.mode;
        game::MenuSession::LevelNum = cl_.level;
    }
    StartupTimes::Mark("runtime");
    OpenPresenter();
    ApplyQuality();
    try {
        LoadScene(StartScene());
        StartupTimes::Mark("scene");
    } catch (const DataError& e) {
        std::fprintf(stderr, "curbside: cannot start: %s\n", e.what());
        return 1;
    }
    if (store.mode() == PrefStore::Mode::Unsaved)
        SaveNotice::Show("Your progress is not being saved: " +
                         store.problem().substr(store.problem().find(": ") + 2) +
                         ". What you had is kept.");
    return 0;
}

// Before the runtime exists: its ad network (and every fresh process of `restart`) starts
// from this.
void App::ConfigureAds() {
    sdk::AdNetwork::Config ads;
    sdk::AdNetwork::ParseMode(cl_.ads, ads.mode);
    ads.slowSeconds = cl_.adsSlowSeconds;
    ads.seed = cl_.seed ? *cl_.seed : 1;
    // Headless runs wait for the network's answers each frame so they repeat exactly; the
    // window lets its thread run free.
    ads.lockstep = cl_.headless || cl_.demo;
    sdk::AdNetwork::SetDefault(ads);
}

void App::PrefetchStartScene() {
    std::string name = StartScene();
    if (name.find_first_not_of("0123456789") == std::string::npos) {
        const auto index = ParseWhole(name, 0, std::numeric_limits<int>::max());
        name = index ? SceneManager::NameAt(static_cast<int>(*index)) : "";
    }
    // Anything odd is left to the load itself, which says what is wrong.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return;
    std::error_code ec;
    const std::string path = SceneManager::PathOf(name);
    if (std::filesystem::is_regular_file(path, ec)) SceneLoader::Prefetch(path);
}

void App::LoadScene(const std::string& nameOrIndex) {
    std::string name = nameOrIndex;
    bool numeric = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
    if (numeric) {
        const auto index = ParseWhole(nameOrIndex, 0, std::numeric_limits<int>::max());
        name = index ? SceneManager::NameAt(static_cast<int>(*index)) : "";
        if (name.empty())
            throw DataError("no scene at build index " + nameOrIndex + " of the " +
                            SceneManager::flow() + " build list");
    }
    SceneManager::Get()->LoadNow(name);
    StepFrame();
}

// Before the first scene wakes, so its canvases are laid out for the real screen.
void App::OpenWindow() {
    presenter_ = std::make_unique<Presenter>();
    presenter_->error = noDisplay_;
#ifdef CURBSIDE_HAS_BACKEND
    const bool offscreen = cl_.render || cl_.demo;
    if (!cl_.headless && !offscreen) {
        // The window as the player left it last time, unless the command line says otherwise.
        const DesktopSettings& saved = game::SettingsStore::current();
        WindowOptions o;
        o.width = cl_.sizeGiven ? cl_.width : saved.width;
        o.height = cl_.sizeGiven ? cl_.height : saved.height;
        o.fullscreen = cl_.fullscreen.value_or(saved.fullscreen);
        const Color c = game::kOpeningColor;
        o.openingColor = glm::vec3(c.r, c.g, c.b);
        // The flow's first scene opens on the launching screen, which is drawn without GL
        // while GL comes up behind it; a scene or level asked for by name shows 3D at once.
        o.glOnLoadingThread = cl_.scene.empty() && !cl_.mode;
        // SDL would fall back to an invisible driver; a player with no screen gets the demo.
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (x11 && *x11) OfferComposeCache();
        if ((x11 && *x11) || (wayland && *wayland))
            presenter_->window = WindowSession::Create(o, &presenter_->error);
        else
            presenter_->error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        if (presenter_->window) {
            GameWindow* w = &presenter_->window->window();
            game::SettingsStore::SetWindowHandlers(
                [w](bool on) {
                    // The windowed size is the one to come back to at the next start.
                    if (on && !w->fullscreen())
                        game::SettingsStore::RememberWindowSize(w->windowSize().x,
                                                                w->windowSize().y);
                    if (w->fullscreen() != on) w->ToggleFullscreen();
                },
                [w] { return w->fullscreen(); });
            return;
        }
        // No display: the demo runs offscreen instead, as `make play` promises.
        cl_.demo = true;
    }
#endif
}

// The offscreen view of `--render` scripts and the demo, once the runtime exists.
void App::OpenPresenter() {
#ifdef CURBSIDE_HAS_BACKEND
    if (presenter_->window) return;
    if (cl_.render || cl_.demo) {
        Device::SetHeadlessScreen(false);
        std::string error;
        presenter_->offscreen = OffscreenView::Create({cl_.width, cl_.height}, &error);
        if (!presenter_->offscreen)
            std::fprintf(stderr, "curbside: no offscreen renderer: %s\n", error.c_str());
    }
#endif
}

// Only where something is drawn: a headless run keeps the engine's defaults and the player's
// saved settings untouched.
void App::ApplyQuality() {
#ifdef CURBSIDE_HAS_BACKEND
    if (presenter_ && presenter_->window && !presenter_->window->glReady()) {
        // The default depends on the driver, which the loading thread has not loaded yet.
        presenter_->window->SetOnRendererKnown([] { game::GraphicsQuality::SettleAndApply(); });
        return;
    }
    if (presenter_ && (presenter_->window || presenter_->offscreen))
        game::GraphicsQuality::SettleAndApply();
#endif
}

void App::StepFrame() {
#ifdef CURBSIDE_HAS_BACKEND
    if (presenter_ && presenter_->offscreen) presenter_->offscreen->PrepareScreen();
#endif
    rt_->Step(Runtime::kHeadlessFrame);
}

void App::Restart() {
    rt_->Restart();
    ApplyQuality();
    LoadScene("0");
}

bool App::Screenshot(const std::string& file) {
    screenshotError_.clear();
#ifdef CURBSIDE_HAS_BACKEND
    Image img;
    int glErrors = 0;
    if (presenter_->offscreen) {
        presenter_->offscreen->PrepareScreen();
        img = presenter_->offscreen->Capture(Time::realtimeSinceStartup());
        glErrors = presenter_->offscreen->glErrors();
    } else if (presenter_->window) {
        img = presenter_->window->CaptureFrame();
    } else {
        screenshotError_ = "there is no renderer (run without --headless, or with --render)";
        return false;
    }
    errno = 0;
    if (!WritePng(file, img)) {
        const int err = errno;
        screenshotError_ =
            "cannot write " + file + (err ? std::string(": ") + std::strerror(err) : "");
        return false;
    }
    // A picture of nothing is a failure worth stopping a script for.
    const FrameCheck check = FrameCheck::Of(img);
    if (glErrors > 0 || check.looksBlank()) {
        std::fprintf(stderr, "curbside: screenshot %s of \"%s\" is bad: %d GL errors, %s\n",
                     file.c_str(), SceneManager::activeSceneName().c_str(), glErrors,
                     check.Describe().c_str());
        screenshotError_ = "the picture is bad (" + std::to_string(glErrors) + " GL errors, " +
                           check.Describe() + ")";
        return false;
    }
    return true;
#else
    (void)file;
    screenshotError_ = "this build has no renderer";
    return false;
#endif
}

int App::Run() {
    if (cl_.demo) return RunDemo();
    if (!cl_.headless) return RunWindow();
    return RunHeadless();
}

// The start scene played offscreen for ten seconds, with a few pictures of it beside the binary.
int App::RunDemo() {
#ifdef CURBSIDE_HAS_BACKEND
    if (!presenter_->error.empty())
        std::fprintf(stderr, "curbside: no window (%s); running the demo offscreen\n",
                     presenter_->error.c_str());
    if (!presenter_->offscreen) return 1;
    const std::string dir = BinaryDir();
    int bad = 0;
    const int frames = cl_.frames >= 0 ? cl_.frames : 600;
    // A bot plays whatever it can (on the test track it drives), through the keys only.
    std::unique_ptr<LevelBot> bot = LevelBots::ForLiveScene();
    constexpr int kPictures = 5;
    for (int i = 1; i <= frames && !rt_->quitRequested(); ++i) {
        if (bot) bot->Tick(static_cast<float>(Runtime::kHeadlessFrame));
        StepFrame();
        if (i % std::max(1, frames / kPictures) == 0 || i == frames) {
            const std::string file = dir + "/demo-" + std::to_string(i) + ".png";
            if (Screenshot(file))
                std::printf("demo: frame %d of \"%s\" -> %s\n", i,
                            SceneManager::activeSceneName().c_str(), file.c_str());
            else
                ++bad;
        }
    }
    if (bot) bot->Stop();
    return bad ? 1 : 0;
#else
    std::fprintf(stderr, "curbside: this build has no renderer; the demo runs headless\n");
    return RunHeadless();
#endif
}

int App::RunHeadless() {
    if (!cl_.script.empty() || cl_.console) {
        Console console(*this, std::cout);
        if (cl_.console) return console.RunScript(std::cin, "stdin");
        std::error_code ec;
        if (std::filesystem::is_directory(cl_.script, ec)) {
            std::fprintf(stderr, "curbside: the script %s is a folder, not a file\n",
                         cl_.script.c_str());
            return 2;
        }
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

// How the window was left, for the next start (a fullscreen window keeps its windowed size).
void App::SaveWindowSettings() {
#ifdef CURBSIDE_HAS_BACKEND
    const GameWindow& w = presenter_->window->window();
    game::SettingsStore::SetWindow(w.fullscreen(), w.windowSize().x, w.windowSize().y);
    game::SettingsStore::SetWindowHandlers(nullptr, nullptr);
#endif
}

int App::RunWindow() {
#ifdef CURBSIDE_HAS_BACKEND
    WindowSession& win = *presenter_->window;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto seconds = [&](Clock::time_point t) {
        return std::chrono::duration<double>(t - start).count();
    };
    // The cap: --fps, else the player's "FrameRateCap" (0 uncapped), else the display's rate
    // when the swap does not wait for it.
    const int asked = cl_.fps ? *cl_.fps : PlayerPrefs::GetInt("FrameRateCap", -1);
    int refresh = win.window().refreshRate();
    FrameSchedule schedule(asked, win.window().vsync(), refresh);
    // Where GL comes up behind the first frames, its swap (and vsync) is known only then.
    auto probeFrom = start;
    // Uncapped is for measuring what a frame costs: draw every one.
    win.SetSkipStillFrames(asked != 0);
    // Some drivers accept a swap interval and then do not wait: if the first second of frames
    // runs far faster than the display, pace as if vsync had been refused.
    int probeFrames = 0;
    auto last = start;
    double lastShown = -1.0;
    BotDemo demo;
    HeapTrim heapTrim;
    while (!rt_->quitRequested()) {
        const auto now = Clock::now();
        const double dt =
            std::min(std::chrono::duration<double>(now - last).count(), schedule.maxStep());
        last = now;
        if (!win.Pump(dt)) break;
        if (win.TakeGlReady()) {
            refresh = win.window().refreshRate();
            schedule = FrameSchedule(asked, win.window().vsync(), refresh);
            probeFrames = 0;
            probeFrom = Clock::now();
        }
        const double t = seconds(now);
        IdlePresentation& idle = schedule.idle();
        idle.SetEnabled(game::SettingsStore::current().powerSaving);
        idle.SetFocused(win.focused());
        idle.SetHidden(win.hidden());
        if (win.sawInput()) idle.NoteInput(t);
        idle.NoteBusy(Input::anythingHeld() || demo.playing(), t);
        demo.BeforeFrame(static_cast<float>(dt));
        rt_->Step(dt);
        demo.AfterFrame();
        if (schedule.ShowThisFrame(t)) {
            win.SetResting(schedule.pace().shownRate() < schedule.fullRate());
            win.Present(t);
            // A camera in flight or a car on its way is more than a drift: keep the full rate.
            if (lastShown >= 0.0) idle.NoteBusy(win.PictureRushed(t - lastShown), t);
            lastShown = t;
            if (heapTrim.Frame(rt_->activeScene())) HeapTrim::Trim();
        } else {
            win.PlaySound();
        }
        if (schedule.swapWaits() && ++probeFrames == 60 &&
            seconds(Clock::now()) - seconds(probeFrom) < 0.5 * 60.0 / refresh)
            schedule.SwapDoesNotWait();
        const FrameSchedule::Rest rest = schedule.After(seconds(Clock::now()));
        if (rest.seconds <= 0.0) continue;
        // A resting loop wakes for the player at once; at the full rate the cap holds.
        if (rest.wakeOnInput)
            win.WaitForEvent(rest.seconds);
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(rest.seconds));
    }
    SaveWindowSettings();
    return win.broken() ? 1 : 0;
#else
    std::fprintf(stderr, "curbside: this build has no window backend; running headless\n");
    return RunHeadless();
#endif
}
