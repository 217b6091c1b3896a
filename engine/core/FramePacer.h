#pragma once

namespace engine {

// Spaces frames evenly at a chosen rate when the driver will not wait for the display (Mesa's
// software renderer refuses vsync): without it the window loop spins and a still menu burns
// every core it can get. It only computes; the caller sleeps. Times are seconds on one steady
// clock.
class FramePacer {
public:
    // `fps` frames a second; 0 or less turns pacing off.
    explicit FramePacer(double fps = 0.0) { SetRate(fps); }

    // The rate to pace at: what the player or the command line asked for (`asked` < 0: nothing,
    // 0: uncapped), else the display's refresh when the swap does not wait for it.
    static double ChooseRate(int asked, bool swapWaits, int refreshHz);

    void SetRate(double fps);
    double rate() const { return fps_; }
    bool active() const { return fps_ > 0.0; }

    // Called when a frame is done at `now`: how long to sleep before the next one starts
    // (0 when pacing is off or the frame ran late). Deadlines advance by whole intervals, so
    // the average rate holds even though each sleep wakes a little late; a frame later than
    // one interval starts a fresh schedule instead of racing to catch up.
    double SleepFor(double now);

private:
    double fps_ = 0.0;
    double interval_ = 0.0;
    double deadline_ = -1.0;  // when the next frame may start; < 0 before the first frame
};

}  // namespace engine
