#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/backend/gl/GlWarmUp.h"
#include "engine/backend/platform/FrameTimeOverlay.h"
#include "engine/backend/platform/GameWindow.h"
#include "engine/backend/platform/GamepadManager.h"
#include "engine/backend/platform/Inspector.h"
#include "engine/backend/platform/PlainWindowPainter.h"
#include "engine/backend/platform/SdlInputPump.h"
#include "engine/backend/scene/SceneView.h"
#include "engine/backend/sound/SoundOutput.h"
#include "engine/core/LoadingSteps.h"
#include "engine/core/ThreadCLocale.h"
#include "engine/render/MotionGauge.h"

namespace engine {

// Everything the player sees, hears and touches while the game runs in a window: the
// window, the renderer, sound, keyboard, mouse, touch and gamepads, the F9 screenshot and the
// F3 / F1 developer overlays. The program calls Pump, steps the runtime, then Present.
class WindowSession {
public:
    static std::unique_ptr<WindowSession> Create(const WindowOptions& options, std::string* error);
    ~WindowSession();

    // Handles this frame's events and lays the device screen out for the window; false once
    // the player closed the window.
    bool Pump(double realDt);
    // Draws the frame, plays its sound and shows it.
    void Present(double realSeconds);
    // The loop shows fewer frames than it could (nobody is using the window): frames then draw
    // again only what changed in them, where the driver keeps the window's last frame.
    void SetResting(bool resting) { resting_ = resting; }
    // A frame that is stepped but not shown (a window at rest): only its sound plays.
    void PlaySound();
    // Waits up to `seconds` for the next event from the system; true when one came sooner, so
    // a resting loop answers the player at once.
    bool WaitForEvent(double seconds);

    // What the last Pump saw: any event from the player or the window (a key, the mouse, a
    // finger, a pad, a resize, focus), and how the window stands.
    bool sawInput() const { return sawInput_; }
    bool focused() const { return focused_; }
    bool hidden() const { return hidden_; }
    // Whether the frame last presented moved fast since the one before it (`dt` seconds
    // earlier): a flight, a chase, a car on its way; not a menu's drift.
    bool PictureRushed(double dt);
    // The last frame as the game drew it (without the bars around a portrait frame).
    Image CaptureFrame();
    // Writes the last frame into the pictures folder; the path, or empty.
    std::string SaveScreenshot();

    GameWindow& window() { return *window_; }
    // While GL comes up on the loading thread (WindowOptions::glOnLoadingThread) frames are
    // stepped and the window shows them without GL. Called on this thread once the GL driver
    // is known and before anything is built for it: the place to settle graphics settings.
    void SetOnRendererKnown(std::function<void()> call) { onRendererKnown_ = std::move(call); }
    bool glReady() const { return start_ == Start::Ready; }
    // True once, on the first Pump after GL took over from the loading thread (the swap and
    // its vsync are known from then on).
    bool TakeGlReady() { return std::exchange(glJustReady_, false); }
    // GL could not be brought up at all: the window is gone.
    bool broken() const { return broken_; }
    // Whether a frame that would look the same as the last is skipped (on unless measuring
    // the uncapped rate).
    void SetSkipStillFrames(bool skip) { skipStillFrames_ = skip; }
    // Frames actually drawn and shown (a still frame is not drawn again).
    uint64_t framesDrawn() const { return framesDrawn_; }
    SceneView& view() { return view_; }

private:
    WindowSession() = default;
    ScreenMapping Mapping() const;
    void OpenDevices();
    // The steps of the start on the loading thread, moved on from the main thread each Pump;
    // false when the window could not be made at all.
    bool AdvanceStart();
    // The loading thread, which starts SDL's video and then GL.
    void BeginGl();
    void StartLoadingThread();
    bool FallBack(const std::string& why);
    void TakeOver();
    // GL draws the window from now on: the CPU frames end and the next frame is drawn whole.
    void EndCpuFrames();
    // Which GL draws, in the log, and whether its back buffer outlives a swap.
    void NoteGl();
    void PresentWhileLoading(double realSeconds);
    // The longest main-thread frame until GL is up and the 3D warmed, logged once.
    void NoteFrameWorkDone();
    // A frame reached the window (painted or swapped): the gaps between them, over the same
    // start-up frames.
    void NoteFrameShown();

    // Plain: this thread makes no SDL call (SDL's video may be starting on the loading
    // thread); Loading: SDL's video is up, GL is still coming up on the loading thread.
    enum class Start { Ready, Plain, Loading };
    Start start_ = Start::Ready;
    std::unique_ptr<LoadingSteps> loader_;
    // While SDL's video starts on the loading thread it switches the process's locale.
    std::optional<ThreadCLocale> numbersKept_;
    std::function<void()> whileVideoStarts_;
    std::atomic<bool> stopLoading_{false};
    bool failLoader_ = false, adopted_ = false, rendererKnown_ = false, glJustReady_ = false;
    bool broken_ = false;
    bool padsPrepared_ = false;  // their subsystem started on the loading thread
    int pumpsWithoutGl_ = 0;
    std::function<void()> onRendererKnown_;
    std::string loaderRenderer_;  // GL_RENDERER, as the loading thread read it
    RenderList warmList_;         // the settings the loading thread warms for
    RenderList warmUi_;           // and the UI it draws once
    ScreenMapping warmMap_;
    double videoMs_ = 0, driverMs_ = 0, rendererMs_ = 0, warmMs_ = 0;  // on the loading thread
    bool glShown_ = false, wholeShown_ = false;
    PlainWindowPainter cpuFrames_;  // the frames before GL
    std::chrono::steady_clock::time_point frameStart_{};
    double longestGapMs_ = 0.0;
    int longestGapTo_ = 0;  // the frame that ended it
    std::chrono::steady_clock::time_point lastShown_{};
    int startFrames_ = 0;
    // The three longest start-up frames, longest first, and what each did beside its frame.
    struct SlowFrame {
        double ms = 0.0;
        int frame = 0;
        const char* did = "";
    };
    SlowFrame slowest_[3];
    const char* frameDid_ = nullptr;  // this frame's start-up step, if it had one
    bool startOver_ = false;
    std::unique_ptr<GameWindow> window_;
    SceneView view_;
    std::unique_ptr<SoundOutput> sound_;
    GamepadManager pads_;
    SdlInputPump input_;
    FrameTimeOverlay frameTime_;
    bool shown3d_ = false;  // the first frame with 3D of shown3dScene_ was logged
    std::string shown3dScene_;
    GlWarmUp warmUp_;  // the 3D programs, compiled on frames that show none
    Inspector inspector_;
    bool showFrameTime_ = false, showInspector_ = false, inspectorTried_ = false;
    bool screenshotDue_ = false;
    bool shownFirstFrame_ = false, devicesOpen_ = false;
    bool repaintDue_ = true;
    bool skipStillFrames_ = true;
    uint64_t framesDrawn_ = 0;
    bool sawInput_ = false;
    bool resting_ = false;
    // The window's back buffer keeps the last frame through a swap (a software rasteriser);
    // the inspector, drawn over a frame, spoils it for the next one.
    bool keepsPicture_ = false, inspectorDrawn_ = false;
    // Until the system says otherwise: a bare X server with no window manager never hands out
    // focus, and a game that thought itself unfocused there would crawl.
    bool focused_ = true, hidden_ = false;
    MotionGauge motion_;
    double lastSeconds_ = 0.0;  // the real time the last frame was drawn for
};

}  // namespace engine
