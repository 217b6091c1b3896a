#pragma once
#include "engine/core/FramePacer.h"
#include "engine/core/IdlePresentation.h"

namespace engine {

// The window loop's timetable: the frame cap (FramePacer) and the rest a quiet or unseen
// window takes (IdlePresentation), joined. Each frame the loop tells it what the window saw,
// asks whether to show the frame, and after it how long to rest. Times are seconds on one
// steady clock; nothing here sleeps.
class FrameSchedule {
public:
    // `asked`: the cap from the command line or the player (< 0 none, 0 uncapped); `swapWaits`:
    // the driver waits for the display on each swap; `refreshHz`: the display's rate.
    FrameSchedule(int asked, bool swapWaits, int refreshHz);

    // Some drivers accept vsync and then do not wait: from now on the loop paces itself.
    void SwapDoesNotWait();
    bool swapWaits() const { return swapWaits_; }

    IdlePresentation& idle() { return idle_; }
    // Whether the frame starting at `now` is also drawn and shown (after the idle rules heard
    // what the window saw for it).
    bool ShowThisFrame(double now);
    // After a frame finished at `now`: the next pace, and how long to rest before the next
    // frame starts. A rest below the full rate may end early when the player does something.
    struct Rest {
        double seconds = 0.0;
        bool wakeOnInput = false;
    };
    Rest After(double now);

    // The longest real step a frame may take: a stall (a dragged window, a breakpoint) must
    // not fire a burst of fixed steps, but a resting loop's slow frames keep game time true.
    double maxStep() const;
    const IdlePresentation::Pace& pace() const { return pace_; }
    // The rate a frame is shown at when nobody rests: the cap, or the display's rate when the
    // swap waits for it; 0 when uncapped.
    double fullRate() const;
    double capRate() const { return pacer_.rate(); }

private:
    void Apply(const IdlePresentation::Pace& pace);

    int asked_;
    bool swapWaits_;
    int refresh_;
    FramePacer pacer_;
    IdlePresentation idle_;
    IdlePresentation::Pace pace_;
    int sinceShown_ = 0;
};

}  // namespace engine
