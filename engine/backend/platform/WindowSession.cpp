#include "engine/backend/platform/WindowSession.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <thread>
#include <tuple>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/gl/GlContext.h"
#include "engine/backend/gl/SoftwareRasteriser.h"
#include "engine/backend/platform/ScreenshotFile.h"
#include "engine/backend/scene/Letterbox.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimes.h"
#include "engine/device/Device.h"
#include "engine/device/Paths.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
// On the wall clock, so a measuring script can take it from the moment it launched us.
int64_t UnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// For comparing the two starts on one build.
bool LoadingThreadAllowed() {
    const char* where = std::getenv("CURBSIDE_GL_LOADER");
    return !(where && std::strcmp(where, "main") == 0);
}
}  // namespace

std::unique_ptr<WindowSession> WindowSession::Create(const WindowOptions& options,
                                                     std::string* error) {
    std::unique_ptr<WindowSession> s(new WindowSession());
    if (options.glOnLoadingThread && LoadingThreadAllowed() &&
        (s->window_ = GameWindow::OpenPlain(options))) {
        // The plain window shows the colour; SDL and GL follow the first frame (AdvanceStart).
        s->start_ = Start::Plain;
        s->failLoader_ = options.failLoadingThread;
        s->whileVideoStarts_ = options.whileVideoStarts;
        // Before the loading thread starts: the font library is set up on this thread. (The
        // loading thread draws no text, so the two never open fonts at once.)
        s->cpuFrames_.Init(Assets::Root() + "/fonts");
        StartupTimes::Mark("window");
        Log::Info("window", "opening frame shown at unix ms " +
                                std::to_string(s->window_->context().openedUnixMs()));
        SceneView::SetScreen(glm::ivec2(s->Mapping().frame.z, s->Mapping().frame.w));
        return s;
    }
    s->window_ = GameWindow::Create(options, error);
    if (!s->window_) return nullptr;
    StartupTimes::Mark("window");
    if (const int64_t opened = s->window_->context().openedUnixMs()) {
        // The window showed the colour before GL was loaded: nothing to draw for it.
        Log::Info("window", "opening frame shown at unix ms " + std::to_string(opened));
    } else if (options.openingColor) {
        const glm::vec3 c = *options.openingColor;
        s->window_->context().ShowColor(c.r, c.g, c.b);
        StartupTimes::Mark("opening frame");
        Log::Info("window", "opening frame shown at unix ms " + std::to_string(UnixMs()));
    }
    if (!s->view_.Init(error)) return nullptr;
    StartupTimes::Mark("renderer");
    s->NoteGl();
    // Lay the screen out before the first scene wakes, so its canvases fit the window.
    SceneView::SetScreen(glm::ivec2(s->Mapping().frame.z, s->Mapping().frame.w));
    return s;
}

WindowSession::~WindowSession() {
    // The loading thread lets the context go before it ends.
    stopLoading_ = true;
    loader_.reset();
    if (padsPrepared_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    // The inspector and the renderer need the context alive: let them go before the window.
    // (No window at all when Create gave up.)
    if (window_ && window_->sdl()) window_->context().MakeCurrent();
}

ScreenMapping WindowSession::Mapping() const {
    ScreenMapping m;
    m.window = window_->windowSize();
    // Until SDL has the window the drawable is the window (X11 has no other scale).
    m.drawable = window_->sdl() ? window_->drawableSize() : m.window;
    m.frame = Letterbox::Frame(m.drawable, Device::isPortrait());
    return m;
}

namespace {

// Events that mean someone is at the window: everything the player does to it, and what the
// window manager does to it (moved, resized, uncovered, focus). Not the system's own chatter
// (audio devices, clipboard, display changes, the render targets being reset).
bool FromThePlayer(const SDL_Event& e) {
    static constexpr Uint32 kinds[] = {
        SDL_KEYDOWN,
        SDL_KEYUP,
        SDL_TEXTINPUT,
        SDL_TEXTEDITING,
        SDL_MOUSEMOTION,
        SDL_MOUSEBUTTONDOWN,
        SDL_MOUSEBUTTONUP,
        SDL_MOUSEWHEEL,
        SDL_FINGERDOWN,
        SDL_FINGERUP,
        SDL_FINGERMOTION,
        SDL_MULTIGESTURE,
        SDL_CONTROLLERBUTTONDOWN,
        SDL_CONTROLLERBUTTONUP,
        SDL_CONTROLLERDEVICEADDED,
        SDL_CONTROLLERDEVICEREMOVED,
        SDL_CONTROLLERTOUCHPADDOWN,
        SDL_CONTROLLERTOUCHPADMOTION,
        SDL_CONTROLLERTOUCHPADUP,
        SDL_JOYHATMOTION,
        SDL_JOYBUTTONDOWN,
        SDL_JOYBUTTONUP,
        SDL_DROPFILE,
        SDL_WINDOWEVENT,
    };
    // A worn stick jitters about its centre for ever: only a push past the dead zone is the
    // player. (A gyro's updates never count.)
    if (e.type == SDL_CONTROLLERAXISMOTION) return GamepadManager::AxisValue(e.caxis.value) != 0.0f;
    return std::find(std::begin(kinds), std::end(kinds), e.type) != std::end(kinds);
}

}  // namespace

bool WindowSession::Pump(double realDt) {
    frameStart_ = std::chrono::steady_clock::now();
    frameDid_ = nullptr;
    frameTime_.Record(realDt);
    if (broken_ || (start_ != Start::Ready && !AdvanceStart())) return false;
    sawInput_ = false;
    // Before SDL is up the window manager's messages wait in the plain window's queue.
    if (start_ == Start::Plain) return true;
    window_->context().ForwardWindowManagerMessages();
    ScreenMapping map = Mapping();
    WindowActions actions;
    SDL_Event e;
    sawInput_ = false;
    while (SDL_PollEvent(&e)) {
        sawInput_ = sawInput_ || FromThePlayer(e);
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    hidden_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    hidden_ = false;
                    break;
                default:
                    break;
            }
        }
        if (showInspector_) inspector_.ProcessEvent(e);
        if (pads_.HandleEvent(e)) continue;
        // ImGui's own capture flag is only as fresh as its last frame: a press on a panel the
        // mouse reached this frame would otherwise fall through to the button drawn under it.
        const std::optional<glm::vec2> press = SdlInputPump::PressPoint(e, map);
        const bool uiMouse =
            showInspector_ && (press ? inspector_.Covers(*press) : inspector_.wantsMouse());
        input_.Handle(e, map, actions, uiMouse, showInspector_ && inspector_.wantsKeyboard());
        // Clicks queued behind a resize land where the new frame draws its buttons; and the
        // window may have lost what it showed.
        if (e.type == SDL_WINDOWEVENT) map = Mapping(), repaintDue_ = true;
    }
    pads_.Update(static_cast<float>(realDt));
    if (actions.toggleFullscreen) window_->ToggleFullscreen();
    if (actions.toggleFrameTime) showFrameTime_ = !showFrameTime_;
    if (actions.toggleInspector && start_ == Start::Ready) {
        if (!inspectorTried_) {
            inspectorTried_ = true;
            if (!inspector_.Init(window_->sdl(), SDL_GL_GetCurrentContext()))
                Log::Warn("inspector", "Dear ImGui could not start on this context");
        }
        showInspector_ = !showInspector_ && inspector_.ready();
    }
    if (actions.screenshot) screenshotDue_ = true;
    SceneView::SetScreen({map.frame.z, map.frame.w});
    return !actions.quit;
}

void WindowSession::Present(double realSeconds) {
    if (start_ != Start::Ready) {
        PresentWhileLoading(realSeconds);
        return;
    }
    StartupTimes::Mark("first step");
    window_->context().MakeCurrent();
    const ScreenMapping map = Mapping();
    const glm::ivec2 frame(map.frame.z, map.frame.w);
    std::vector<UiLayer> overlay;
    if (showFrameTime_) {
        const GlRenderStats& st = view_.renderer().Stats();
        const std::string detail = GlContext::RendererString() + "  " +
                                   std::to_string(st.drawCalls) + " draws  " +
                                   std::to_string(st.triangles) + " tris";
        overlay.push_back(frameTime_.Layer(glm::vec2(frame), detail));
    }
    // A still frame is shown again as it is: no drawing and no swap, unless the window asked
    // to be painted again (uncovered, resized) or a screenshot wants a fresh one.
    lastSeconds_ = realSeconds;
    view_.renderer().DrawIntoWindow(map.drawable, map.frame);
    view_.renderer().ReuseWindowPicture(keepsPicture_ && resting_ && !inspectorDrawn_ &&
                                        !showInspector_);
    const auto drawStart = std::chrono::steady_clock::now();
    const bool drawn = repaintDue_ || screenshotDue_ || showInspector_ || !skipStillFrames_
                           ? (view_.Render(frame, realSeconds, overlay), true)
                           : view_.RenderIfChanged(frame, realSeconds, overlay);
    const std::string scene = SceneManager::activeSceneName();
    if (scene != shown3dScene_) shown3d_ = false;
    if (drawn && !shown3d_ && view_.renderer().Stats().cameras > 0) {
        // The frame that pays for compiling whatever the scene's 3D needs and was not warmed.
        shown3d_ = true;
        shown3dScene_ = scene;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart)
                .count();
        char line[48];
        std::snprintf(line, sizeof(line), "\" drawn in %.1f ms", ms);
        Log::Info("window", "first frame with 3D of \"" + scene + line);
    }
    repaintDue_ = false;
    if (screenshotDue_) {
        screenshotDue_ = false;
        ScreenshotFile::Save(view_.renderer().ReadPixels(), Paths::PicturesDir(),
                             std::time(nullptr));
    }
    StartupTimes::Mark("draw");
    if (drawn) {
        view_.renderer().Present(map.drawable, map.frame);
        StartupTimes::Mark("copy");
        if (showInspector_) inspector_.Draw();
        inspectorDrawn_ = showInspector_;
        window_->context().SwapBuffers();
        NoteFrameShown();
        StartupTimes::Mark("swap");
        ++framesDrawn_;
    }
    if (!glShown_) {
        glShown_ = true;
        const std::string at = std::to_string(UnixMs());
        Log::Info("window", "first frame shown at unix ms " + at);
        if (!wholeShown_)
            Log::Info("window", "first whole picture shown at unix ms " + at + " (by GL)");
        wholeShown_ = true;
    }
    if (!shownFirstFrame_) {
        shownFirstFrame_ = true;
        Log::Info("window", "start-up: " + StartupTimes::Finish());
    }
    if (!devicesOpen_) {
        OpenDevices();
    } else if (drawn) {
        // Into the back buffer the next frame draws over: never seen.
        warmUp_.AfterFrame(view_.renderer(), view_.list(), frame);
    }

    PlaySound();
}

void WindowSession::PlaySound() {
    if (AudioSystem* audio = AudioSystem::Get()) {
        if (sound_) sound_->Update(audio->mixdown());
        audio->ClearOneShots();  // submitted: none may play twice
    }
    NoteFrameWorkDone();
}

void WindowSession::NoteFrameShown() {
    const auto now = std::chrono::steady_clock::now();
    if (!startOver_ && lastShown_ != std::chrono::steady_clock::time_point{})
        if (const double gap = std::chrono::duration<double, std::milli>(now - lastShown_).count();
            gap > longestGapMs_) {
            longestGapMs_ = gap;
            longestGapTo_ = startFrames_;
        }
    lastShown_ = now;
}

void WindowSession::NoteFrameWorkDone() {
    if (startOver_ || frameStart_ == std::chrono::steady_clock::time_point{}) return;
    // Events, the step and the drawing of this frame: what holds the next one back.
    const double ms = MsSince(frameStart_);
    const char* did = frameDid_                  ? frameDid_
                      : start_ == Start::Plain   ? "before SDL"
                      : start_ == Start::Loading ? "while GL loaded"
                                                 : "with GL";
    for (SlowFrame& slot : slowest_)
        if (ms > slot.ms) {
            SlowFrame moved = std::exchange(slot, SlowFrame{ms, startFrames_, did});
            for (SlowFrame* later = &slot + 1; later < std::end(slowest_); ++later)
                moved = std::exchange(*later, moved);
            break;
        }
    ++startFrames_;
    if (start_ != Start::Ready || !warmUp_.done()) return;
    startOver_ = true;
    char line[400];
    std::snprintf(line, sizeof(line),
                  "start-up frames: longest %.1f ms (frame %d, %s) of %d, until GL was up "
                  "and the 3D warmed; longest gap between two shown %.1f ms (to frame %d); next "
                  "%.1f ms (frame %d, %s), %.1f ms (frame %d, %s)",
                  slowest_[0].ms, slowest_[0].frame, slowest_[0].did, startFrames_, longestGapMs_,
                  longestGapTo_, slowest_[1].ms, slowest_[1].frame, slowest_[1].did, slowest_[2].ms,
                  slowest_[2].frame, slowest_[2].did);
    Log::Info("window", line);
}

void WindowSession::PresentWhileLoading(double realSeconds) {
    lastSeconds_ = realSeconds;
    const ScreenMapping map = Mapping();
    const RenderList& list = view_.BuildList(glm::ivec2(map.frame.z, map.frame.w), realSeconds);
    const bool painted = cpuFrames_.Show(list, map, window_->context(), repaintDue_);
    if (painted) repaintDue_ = false;
    if (painted) NoteFrameShown();
    if (painted && !wholeShown_) {
        wholeShown_ = true;
        Log::Info("window", "first whole picture shown at unix ms " + std::to_string(UnixMs()) +
                                " (on the CPU)");
    }
    if (!shownFirstFrame_) {
        // The first scene's first frame, ready without GL: the plain window shows it. SDL and
        // GL come up behind it on the loading thread (not before it: they would share the
        // cores with this frame, and the first scene's file was still being parsed on its
        // own thread, under a locale SDL's start switches).
        shownFirstFrame_ = true;
        Log::Info("window", "start-up: " + StartupTimes::Finish());
        BeginGl();
        frameDid_ = "the first picture";
    } else if (!devicesOpen_ && adopted_ && !frameDid_) {
        // Not while the loading thread loads the GL driver: opening the devices loads
        // libraries too, and the second to load waits for the first (the loader's lock), 10-20
        // ms that frame. And not in the frame SDL adopted the window: one step a frame.
        OpenDevices();
    }
    PlaySound();
}

void WindowSession::BeginGl() {
    if (loader_) return;
    // SDL's X11 start sets the process's locale to the player's while it opens its input
    // method (so dead keys and compose follow the player's keyboard), then puts it back. This
    // thread formats and parses numbers meanwhile (frames, logs, saves).
    numbersKept_.emplace();
    StartLoadingThread();
}

namespace {

// What the loading thread's warm-up needs of the shown list: its settings, and the looks its
// items use, each once, on materials of the thread's own (the scene's may change under it).
RenderList SettingsAndLooksOf(const RenderList& shown) {
    RenderList out;
    out.sun = shown.sun;
    out.environment = shown.environment;
    out.shadows = shown.shadows;
    out.sceneScale = shown.sceneScale;
    std::set<std::tuple<bool, bool, bool, bool>> looks;
    for (const DrawItem& item : shown.items) {
        const Material* m = item.material.get();
        if (!m) continue;
        const bool textured = m->texture || !m->textureName.empty();
        if (!looks.emplace(textured, m->transparent, m->unlit, item.receiveShadows).second)
            continue;
        auto look = std::make_shared<Material>("look", m->color);
        look->textureName = textured ? "look" : "";
        look->transparent = m->transparent;
        look->unlit = m->unlit;
        DrawItem stand;
        stand.material = std::move(look);
        stand.receiveShadows = item.receiveShadows;
        out.items.push_back(std::move(stand));
    }
    return out;
}

// The UI's states too: its quads (plain, rounded, with a picture of the thread's own), the
// screen's library pictures (onto GL's atlas) and its texts, fonts and sizes (their glyph
// atlases), so that GL's first frame on the main thread compiles, opens and uploads nothing.
// Library pictures are never changed once made (a new one replaces them), so the thread may
// read them; pictures a quad carries itself may be, so they are left out.
RenderList UiStatesOf(const RenderList& shown) {
    UiLayer layer;
    if (!shown.ui.empty()) layer.canvasSize = shown.ui.front().canvasSize;
    UiQuad plain;
    plain.rect = {0.0f, 0.0f, 8.0f, 8.0f};
    UiQuad rounded = plain;
    rounded.cornerRadius = 3.0f;
    UiQuad picture = plain;
    picture.image = std::make_shared<const Image>(4, 4, glm::u8vec4(200, 180, 160, 255));
    layer.elements = {plain, rounded, picture};
    for (const UiLayer& l : shown.ui)
        for (const UiElement& e : l.elements) {
            if (const auto* text = std::get_if<UiText>(&e)) layer.elements.push_back(*text);
            const auto* quad = std::get_if<UiQuad>(&e);
            if (!quad || quad->renderTarget > 0 || quad->image || quad->textureName.empty() ||
                !TextureLibrary::Has(quad->textureName))
                continue;
            UiQuad named = *quad;
            named.image = TextureLibrary::Get(quad->textureName);
            layer.elements.push_back(std::move(named));
        }
    RenderList out;
    out.ui.push_back(std::move(layer));
    return out;
}

}  // namespace

bool WindowSession::AdvanceStart() {
    std::string why;
    if (!loader_) {
        // Normally begun after the first shown frame (PresentWhileLoading); here only when
        // frames go on without being shown.
        if (shownFirstFrame_ && ++pumpsWithoutGl_ >= 4) BeginGl();
        return true;
    }
    if (loader_->over() && loader_->failed()) return FallBack(loader_->error());
    const int finished = loader_->finished();
    if (start_ == Start::Plain) {
        if (finished < 1) return true;  // SDL's video is still starting over there
        numbersKept_.reset();
        start_ = Start::Loading;
    }
    if (loader_->over()) {
        TakeOver();
        return true;
    }
    if (finished >= 2 && !adopted_) {
        // The driver is loaded, so SDL adopting the window as a GL window costs little now.
        frameDid_ = "SDL adopting the window";
        if (!window_->Adopt(&why)) return FallBack(why);
        adopted_ = true;
        loader_->Allow(2);
    }
    if (finished >= 3 && !rendererKnown_) {
        frameDid_ = "settling the graphics settings";
        rendererKnown_ = true;
        QualitySettings::SetSoftwareRasteriser(SceneView::IsSoftware(loaderRenderer_));
        if (onRendererKnown_) onRendererKnown_();
        // What the warm-up needs of the shown list: the settings just applied.
        warmMap_ = Mapping();
        const RenderList& shown =
            view_.BuildList(glm::ivec2(warmMap_.frame.z, warmMap_.frame.w), lastSeconds_);
        warmList_ = SettingsAndLooksOf(shown);
        warmUi_ = UiStatesOf(shown);
        loader_->Allow(3);
    }
    return true;
}

void WindowSession::StartLoadingThread() {
    using Clock = std::chrono::steady_clock;
    std::vector<LoadingSteps::Step> steps;
    // SDL's video: its X connection, the screens, the keyboard and input method (10-20 ms of
    // round trips and libX11 reading the locale's Compose table). Xlib was made thread-safe
    // before the plain window opened, and SDL's X11 video keeps no tie to the thread that
    // started it; the main thread leaves SDL alone until this step is over.
    steps.push_back([this](std::string* error) {
        const auto t0 = Clock::now();
        const bool ok = window_->context().StartVideo(error);
        if (ok) {
            // What the frame that opens the sound device and pads would spend most on (the
            // controllers' start scans the input devices), and the window's icon, made here.
            padsPrepared_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
            window_->PrepareIcon();
        }
        videoMs_ = MsSince(t0);
        if (ok && whileVideoStarts_) whileVideoStarts_();
        return ok;
    });
    steps.push_back([this](std::string* error) {
        const auto t0 = Clock::now();
        const bool ok = window_->context().LoadDriver(error);
        driverMs_ = MsSince(t0);
        return ok;
    });
    steps.push_back([this](std::string* error) {
        const auto t0 = Clock::now();
        if (failLoader_) {
            *error = "made to fail";
            return false;
        }
        if (!window_->context().CreateContext(error) || !view_.InitRenderer(error)) return false;
        loaderRenderer_ = GlContext::RendererString();
        view_.renderer().BuildScenePrograms();
        rendererMs_ = MsSince(t0);
        return true;
    });
    steps.push_back([this](std::string*) {
        const auto t0 = Clock::now();
        // Into the back buffer, which the first frame drawn by GL covers.
        const glm::ivec2 frame(warmMap_.frame.z, warmMap_.frame.w);
        view_.renderer().DrawIntoWindow(warmMap_.drawable, warmMap_.frame);
        while (!stopLoading_ && warmUp_.DrawNextStep(view_.renderer(), warmList_, frame)) {
        }
        if (!stopLoading_) view_.renderer().Render(warmUi_, frame);
        // A software rasteriser draws what was asked only when something waits for it: left
        // queued, this thread's drawing (the UI at the window's size, 15 ms at 1920x1080)
        // would be done by the main thread's first GL frame.
        glFinish();
        warmMs_ = MsSince(t0);
        return true;
    });
    loader_ = std::make_unique<LoadingSteps>(std::move(steps), [this] {
        if (window_->sdl()) window_->context().Release();
    });
    loader_->Allow(1);  // the driver loads right after SDL's video
}

void WindowSession::TakeOver() {
    frameDid_ = "GL taking over, and its first frame";
    loader_.reset();
    if (!window_->TakeContext()) {
        FallBack(std::string("the context would not move to the main thread: ") + SDL_GetError());
        return;
    }
    EndCpuFrames();
    char line[200];
    std::snprintf(line, sizeof(line),
                  "GL brought up on the loading thread: SDL's video %.1f ms, driver %.1f ms, "
                  "context and renderer %.1f ms, 3D warm-up %.1f ms; taken over at unix ms %lld",
                  videoMs_, driverMs_, rendererMs_, warmMs_, static_cast<long long>(UnixMs()));
    Log::Info("window", line);
}

void WindowSession::EndCpuFrames() {
    start_ = Start::Ready;
    glJustReady_ = true;
    cpuFrames_.Drop(window_->context());
    NoteGl();
    repaintDue_ = true;
}

void WindowSession::NoteGl() {
    Log::Info("window", "GL " + GlContext::RendererString() + ", " + GlContext::VersionString());
    SoftwareRasteriser::Report(GlContext::RendererString());
    // Mesa's software rasterisers draw the window's back buffer in memory and copy it out on
    // the swap, so it still holds the frame after; a GPU's swap may hand back any buffer.
    keepsPicture_ = SceneView::SoftwareRenderer();
}

bool WindowSession::FallBack(const std::string& why) {
    frameDid_ = "GL on the main thread after all";
    Log::Warn("window", "GL could not come up on the loading thread (" + why +
                            "); bringing it up on the main thread");
    stopLoading_ = true;
    loader_.reset();
    numbersKept_.reset();  // SDL starts on this thread now, as it would without the loader
    std::string error;
    if (!window_->Reopen(&error) || !view_.Init(&error)) {
        Log::Error("window", "no GL window: " + error);
        broken_ = true;
        return false;
    }
    EndCpuFrames();
    if (!rendererKnown_ && onRendererKnown_) onRendererKnown_();
    rendererKnown_ = true;
    view_.renderer().BuildScenePrograms();
    return true;
}

bool WindowSession::WaitForEvent(double seconds) {
    // Slices of a few milliseconds, looking for events between them: SDL's own wait falls back
    // to a 1 ms polling loop whenever a game controller is plugged in or the window is
    // minimised, which would cost a resting game more than the frames it no longer draws.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
    constexpr auto kSlice = std::chrono::milliseconds(4);
    if (start_ == Start::Plain) {
        // No SDL on this thread yet; the plain window's own events wait for it.
        std::this_thread::sleep_until(until);
        return false;
    }
    for (;;) {
        window_->context().ForwardWindowManagerMessages();
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
        const auto now = Clock::now();
        if (now >= until) return false;
        std::this_thread::sleep_until(std::min(until, now + kSlice));
    }
}

bool WindowSession::PictureRushed(double dt) { return motion_.Rushes(view_.list(), dt); }

// The sound device, the game controllers and the scene's programs wait for the first frame:
// opening them can take tens of milliseconds (a sound server, a bus scan, the shader compiler)
// that the player would otherwise spend looking at nothing. Nothing plays or steers before the
// first frame anyway.
void WindowSession::OpenDevices() {
    frameDid_ = "opening sound and pads";
    devicesOpen_ = true;
    const double t0 = StartupTimes::Since();
    sound_ = std::make_unique<SoundOutput>();
    pads_.Open();
    // And the scene's shader programs, which the first frame (a launching screen) did not need
    // (the loading thread builds them where GL comes up there).
    if (start_ == Start::Ready) view_.renderer().BuildScenePrograms();
    char line[120];
    std::snprintf(line, sizeof(line),
                  "sound, game controllers and scene programs ready after it in %.1f ms",
                  StartupTimes::Since() - t0);
    Log::Info("window", line);
}

Image WindowSession::CaptureFrame() {
    // Before GL, what the window shows is the frame painted on the CPU (and SDL may be
    // starting on the loading thread).
    if (start_ != Start::Ready) return cpuFrames_.frame();
    // Frames are drawn straight into the window's back buffer, which a swap leaves undefined:
    // draw the frame again to read it.
    window_->context().MakeCurrent();
    const ScreenMapping map = Mapping();
    view_.renderer().DrawIntoWindow(map.drawable, map.frame);
    view_.Render(glm::ivec2(map.frame.z, map.frame.w), lastSeconds_, {});
    return view_.renderer().ReadPixels();
}

std::string WindowSession::SaveScreenshot() {
    return ScreenshotFile::Save(CaptureFrame(), Paths::PicturesDir(), std::time(nullptr));
}

}  // namespace engine
