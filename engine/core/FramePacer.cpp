#include "engine/core/FramePacer.h"

namespace engine {

double FramePacer::ChooseRate(int asked, bool swapWaits, int refreshHz) {
    const int refresh = refreshHz > 0 ? refreshHz : 60;
    // A cap at or above what a waiting swap already gives would only fight the display.
    if (asked > 0) return swapWaits && asked >= refresh ? 0.0 : asked;
    if (asked == 0) return 0.0;
    return swapWaits ? 0.0 : refresh;
}

void FramePacer::SetRate(double fps) {
    fps_ = fps > 0.0 ? fps : 0.0;
    interval_ = fps_ > 0.0 ? 1.0 / fps_ : 0.0;
    deadline_ = -1.0;
}

double FramePacer::SleepFor(double now) {
    if (!active()) return 0.0;
    if (deadline_ < 0.0) deadline_ = now;
    deadline_ += interval_;
    if (deadline_ < now) {
        // Late by more than a frame (a stall, a slow driver): begin again from here.
        deadline_ = now;
        return 0.0;
    }
    return deadline_ - now;
}

}  // namespace engine
