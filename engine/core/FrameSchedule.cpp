#include "engine/core/FrameSchedule.h"

#include <algorithm>

namespace engine {

FrameSchedule::FrameSchedule(int asked, bool swapWaits, int refreshHz)
    : asked_(asked), swapWaits_(swapWaits), refresh_(refreshHz > 0 ? refreshHz : 60) {
    Apply({fullRate(), 1});
}

double FrameSchedule::fullRate() const {
    if (asked_ == 0) return 0.0;
    const double cap = FramePacer::ChooseRate(asked_, swapWaits_, refresh_);
    return cap > 0.0 ? cap : refresh_;
}

void FrameSchedule::SwapDoesNotWait() {
    swapWaits_ = false;
    Apply({fullRate(), 1});
}

void FrameSchedule::Apply(const IdlePresentation::Pace& pace) {
    pace_ = pace;
    const double full = fullRate();
    // At the full rate the cap paces (or nothing, where the swap waits for the display);
    // below it the loop sleeps to the slower rate itself.
    const double rate = pace.rate > 0.0 && pace.rate < full
                            ? pace.rate
                            : FramePacer::ChooseRate(asked_, swapWaits_, refresh_);
    // A new rate starts a fresh schedule from the next frame: no catch-up burst.
    if (rate != pacer_.rate()) pacer_.SetRate(rate);
}

bool FrameSchedule::ShowThisFrame(double now) {
    // Input noted for this frame counts already: the frame that answers it is shown.
    if (const IdlePresentation::Pace p = idle_.PaceAt(now, fullRate()); !(p == pace_)) Apply(p);
    if (++sinceShown_ < pace_.presentEvery) return false;
    sinceShown_ = 0;
    return true;
}

FrameSchedule::Rest FrameSchedule::After(double now) {
    if (const IdlePresentation::Pace p = idle_.PaceAt(now, fullRate()); !(p == pace_)) Apply(p);
    Rest rest;
    rest.seconds = pacer_.SleepFor(now);
    const double full = fullRate();
    rest.wakeOnInput = pace_.presentEvery > 1 || (pace_.rate > 0.0 && pace_.rate < full);
    return rest;
}

double FrameSchedule::maxStep() const {
    return pace_.rate > 0.0 ? std::max(0.1, 1.5 / pace_.rate) : 0.1;
}

}  // namespace engine
