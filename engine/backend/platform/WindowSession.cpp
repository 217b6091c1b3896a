#include "engine/backend/platform/WindowSession.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/gl/GlContext.h"
#include "engine/backend/gl/SoftwareRasteriser.h"
#include "engine/backend/platform/ScreenshotFile.h"
#include "engine/backend/scene/Letterbox.h"
#include "engine/core/Log.h"
#include "engine/core/StartupTimes.h"
#include "engine/device/Device.h"
#include "engine/device/Paths.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
// On the wall clock, so a measuring script can take it from the moment it launched us.
int64_t UnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

std::unique_ptr<WindowSession> WindowSession::Create(const WindowOptions& options,
                                                     std::string* error) {
    std::unique_ptr<WindowSession> s(new WindowSession());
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
    Log::Info("window", "GL " + GlContext::RendererString() + ", " + GlContext::VersionString());
    SoftwareRasteriser::Report(GlContext::RendererString());
    // Mesa's software rasterisers draw the window's back buffer in memory and copy it out on
    // the swap, so it still holds the frame after; a GPU's swap may hand back any buffer.
    s->keepsPicture_ = SceneView::SoftwareRenderer();
    // Lay the screen out before the first scene wakes, so its canvases fit the window.
    SceneView::SetScreen(glm::ivec2(s->Mapping().frame.z, s->Mapping().frame.w));
    return s;
}

WindowSession::~WindowSession() {
    // The inspector and the renderer need the context alive: let them go before the window.
    window_->context().MakeCurrent();
}

ScreenMapping WindowSession::Mapping() const {
    ScreenMapping m;
    m.window = window_->windowSize();
    m.drawable = window_->drawableSize();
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
    frameTime_.Record(realDt);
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
    if (actions.toggleInspector) {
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
        StartupTimes::Mark("swap");
        ++framesDrawn_;
    }
    if (!shownFirstFrame_) {
        shownFirstFrame_ = true;
        Log::Info("window", "first frame shown at unix ms " + std::to_string(UnixMs()));
        Log::Info("window", "start-up: " + StartupTimes::Finish());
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
}

bool WindowSession::WaitForEvent(double seconds) {
    // Slices of a few milliseconds, looking for events between them: SDL's own wait falls back
    // to a 1 ms polling loop whenever a game controller is plugged in or the window is
    // minimised, which would cost a resting game more than the frames it no longer draws.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
    constexpr auto kSlice = std::chrono::milliseconds(4);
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
    const double t0 = StartupTimes::Since();
    sound_ = std::make_unique<SoundOutput>();
    pads_.Open();
    // And the scene's shader programs, which the first frame (a launching screen) did not need.
    view_.renderer().BuildScenePrograms();
    char line[120];
    std::snprintf(line, sizeof(line),
                  "sound, game controllers and scene programs ready after it in %.1f ms",
                  StartupTimes::Since() - t0);
    Log::Info("window", line);
}

Image WindowSession::CaptureFrame() {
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
