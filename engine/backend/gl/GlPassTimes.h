#pragma once
#include <array>
#include <chrono>
#include <string>

namespace engine {

// Where a frame's time goes, pass by pass, for finding what to make cheaper. Off unless
// CURBSIDE_PASS_TIMES is set: each mark waits for the GL to finish (glFinish), so a software
// rasteriser's threads are counted in the pass that queued the work, at the price of the
// overlap a normal frame would have. Averages go to the log every 120 frames.
class GlPassTimes {
public:
    // Stretch: the smaller 3D picture scaled to the output; Resolve: multisampled to plain;
    // Present: the finished frame copied to the window.
    enum Pass {
        Prepare,
        Shadow,
        Opaque,
        Sky,
        Lines,
        Transparent,
        Ui,
        Stretch,
        Resolve,
        Present,
        Count
    };

    GlPassTimes();
    bool on() const { return on_; }
    void BeginFrame();
    // The time since the last mark belongs to `pass`.
    void Mark(Pass pass);
    // `stillShadowDrawn`: the frame drew the shadow map's layer of what stands still again.
    void EndFrame(bool stillShadowDrawn = false);
    // "prepare 0.4 ms (cpu 0.9), shadow 3.1 ms (cpu 9.0), ..." averaged over the frames since
    // the last report.
    std::string Describe() const;

private:
    bool on_ = false;
    std::chrono::steady_clock::time_point last_;
    double lastCpu_ = 0.0;
    std::array<double, Count> total_{};
    // The same passes in CPU time of the whole process (the rasteriser's threads included):
    // on software GL a pass that waits less can still cost more.
    std::array<double, Count> cpu_{};
    int frames_ = 0;
    int stillShadowDrawn_ = 0;
};

}  // namespace engine
