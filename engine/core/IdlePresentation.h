#pragma once
#include <vector>

namespace engine {

// How often the window steps and shows frames while the player leaves the game alone. A menu
// whose only motion is a slow drift of its backdrop looks the same at a fraction of the full
// rate, and on a software rasteriser every frame shown costs tens of milliseconds of CPU; so
// after a few quiet seconds the rate steps down gradually, and any input brings the full rate
// back on the very next frame. A window the player cannot see (minimised, hidden) or is not
// using (focus elsewhere) shows a frame or two a second. Pure rules on a clock the caller
// passes in (seconds on one steady clock), so tests drive it with a fake one.
class IdlePresentation {
public:
    // How the loop runs at a moment: `rate` frames a second are stepped, and every
    // `presentEvery`-th of them is drawn and shown, so what is shown stays evenly spaced while
    // game time keeps its usual small steps.
    struct Pace {
        double rate = 0.0;  // 0: the full rate (the caller's cap, or uncapped)
        int presentEvery = 1;
        double shownRate() const { return presentEvery > 0 ? rate / presentEvery : rate; }
        bool operator==(const Pace&) const = default;
    };
    // After `after` seconds without input at most `maxRate` frames a second are shown, at
    // the full rate divided by a whole number, so a swap that waits for the display keeps
    // them evenly spaced (60 Hz: 30, 20, 15, 10, 5, 3).
    struct Step {
        double after;
        double maxRate;
    };
    struct Rules {
        // The menu's backdrop turns a few degrees a second: at 10 frames a second it still
        // moves in steps of a pixel or two. A menu nobody has touched for a while goes lower.
        std::vector<Step> ladder = {{3.0, 30.0}, {4.0, 20.0}, {5.0, 15.0},
                                    {6.0, 10.0}, {15.0, 5.0}, {30.0, 3.0}};
        // Game time still moves in steps of at most 1/backgroundStepRate s while little is shown.
        double backgroundStepRate = 10.0;
        int unfocusedPresentEvery = 5;  // 2 frames a second shown
        int hiddenPresentEvery = 10;    // 1 frame a second
    };

    IdlePresentation() = default;
    explicit IdlePresentation(Rules rules) : rules_(std::move(rules)) {}

    // The player's "power saving when idle" setting; off keeps the full rate while the window
    // is visible (a minimised window still rests: nobody can see it).
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Any key, button, pointer, wheel, touch, pad or window event at `now`.
    void NoteInput(double now) { lastInput_ = now; }
    // Called every frame: a key or button held down, a finger on the screen, a stick off
    // centre, or the picture moving fast (a camera flying) counts as the player being there.
    void NoteBusy(bool busy, double now) {
        if (busy) lastInput_ = now;
    }
    void SetFocused(bool focused) { focused_ = focused; }
    void SetHidden(bool hidden) { hidden_ = hidden; }

    // The pace for the frame starting at `now`, when the full rate is `fullRate` frames a
    // second (0: uncapped, which is for measuring and is never slowed).
    Pace PaceAt(double now, double fullRate) const;
    // Seconds since the last input.
    double quietFor(double now) const { return now - lastInput_; }

private:
    Rules rules_;
    bool enabled_ = true, focused_ = true, hidden_ = false;
    double lastInput_ = 0.0;
};

}  // namespace engine
