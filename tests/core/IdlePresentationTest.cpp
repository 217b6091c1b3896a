#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameSchedule.h"
#include "engine/core/IdlePresentation.h"

using engine::FrameSchedule;
using engine::IdlePresentation;

namespace {

// A pretend window loop: frames of `work` seconds, resting as the schedule says, from `from`
// to `to` on a fake clock. Returns when each shown frame started.
std::vector<double> ShownFrames(FrameSchedule& s, double& now, double to, double work = 0.004) {
    std::vector<double> shown;
    while (now < to) {
        if (s.ShowThisFrame(now)) shown.push_back(now);
        now += work;
        now += s.After(now).seconds;
    }
    return shown;
}

}  // namespace

TEST(IdlePresentation, TheRateStepsDownGraduallyAfterQuietSeconds) {
    IdlePresentation idle;
    idle.NoteInput(100.0);
    const struct {
        double quiet, shown;
    } rows[] = {
        {0.0, 60}, {2.99, 60}, {3.0, 30}, {3.5, 30}, {4.0, 20},  {5.0, 15},
        {6.0, 10}, {14.9, 10}, {15.0, 5}, {30.0, 3}, {600.0, 3},
    };
    for (const auto& r : rows) {
        const IdlePresentation::Pace p = idle.PaceAt(100.0 + r.quiet, 60.0);
        EXPECT_DOUBLE_EQ(p.shownRate(), r.shown) << "quiet for " << r.quiet << " s";
        EXPECT_EQ(p.presentEvery, 1) << "an idle menu still shows every frame it steps";
    }
    // Other full rates step through their own divisors, never above the step's rate; a low
    // cap is not divided further until the ladder reaches below it.
    const struct {
        double full, quiet, shown;
    } others[] = {
        {144.0, 3.0, 28.8}, {144.0, 10.0, 9.6}, {144.0, 200.0, 3.0}, {30.0, 3.0, 30.0},
        {30.0, 4.0, 15.0},  {10.0, 6.0, 10.0},  {10.0, 15.0, 5.0},   {10.0, 30.0, 10.0 / 4},
    };
    for (const auto& r : others)
        EXPECT_DOUBLE_EQ(idle.PaceAt(100.0 + r.quiet, r.full).shownRate(), r.shown)
            << r.full << " Hz, quiet for " << r.quiet << " s";
}

TEST(IdlePresentation, InputOrAnythingHeldRestoresTheFullRateAtOnce) {
    IdlePresentation idle;
    idle.NoteInput(0.0);
    ASSERT_DOUBLE_EQ(idle.PaceAt(30.0, 60.0).shownRate(), 3.0);
    idle.NoteInput(30.0);
    EXPECT_DOUBLE_EQ(idle.PaceAt(30.0, 60.0).shownRate(), 60.0) << "on the frame of the input";
    EXPECT_DOUBLE_EQ(idle.PaceAt(32.9, 60.0).shownRate(), 60.0);

    // A key held down for a minute (a car driven on the keyboard) is a player at the controls.
    for (double t = 33.0; t < 90.0; t += 0.5) idle.NoteBusy(true, t);
    EXPECT_DOUBLE_EQ(idle.PaceAt(90.0, 60.0).shownRate(), 60.0);
    idle.NoteBusy(false, 90.0);
    EXPECT_DOUBLE_EQ(idle.PaceAt(96.0, 60.0).shownRate(), 10.0) << "let go: quiet counts from "
                                                                   "the last held frame";
}

TEST(IdlePresentation, AWindowOutOfUseOrOutOfSightShowsAFrameOrTwoASecond) {
    const struct {
        bool enabled, focused, hidden;
        double quiet;
        double shown;
        int every;
    } rows[] = {
        {true, false, false, 0.0, 2.0, 5},     // focus elsewhere: at once, not after the ladder
        {true, true, true, 0.0, 1.0, 10},      // minimised
        {true, false, true, 0.0, 1.0, 10},     // both: the hidden rule wins
        {false, false, false, 60.0, 60.0, 1},  // power saving off: full rate unfocused or idle
        {false, true, true, 0.0, 1.0, 10},     // ... but nobody can see a minimised window
    };
    for (const auto& r : rows) {
        IdlePresentation idle;
        idle.SetEnabled(r.enabled);
        idle.SetFocused(r.focused);
        idle.SetHidden(r.hidden);
        idle.NoteInput(0.0);
        const IdlePresentation::Pace p = idle.PaceAt(r.quiet, 60.0);
        SCOPED_TRACE(testing::Message() << r.enabled << r.focused << r.hidden);
        EXPECT_DOUBLE_EQ(p.shownRate(), r.shown);
        EXPECT_EQ(p.presentEvery, r.every);
        // Game time keeps moving in small steps while little is shown.
        EXPECT_GE(p.rate, 10.0);
    }
}

TEST(IdlePresentation, AnUncappedLoopIsNeverSlowed) {
    IdlePresentation idle;
    idle.SetFocused(false);
    EXPECT_EQ(idle.PaceAt(1000.0, 0.0), IdlePresentation::Pace{});
}

TEST(FrameSchedule, AnIdleWindowShowsEvenlySpacedFramesAndWakesForInput) {
    // Vsync refused at 60 Hz: the loop paces itself.
    FrameSchedule s(-1, false, 60);
    IdlePresentation& idle = s.idle();
    double now = 0.0;
    idle.NoteInput(now);
    std::vector<double> busy = ShownFrames(s, now, 2.0);
    EXPECT_NEAR(busy.size(), 120.0, 2.0);
    EXPECT_FALSE(s.After(now).wakeOnInput) << "at the full rate the cap holds";

    ShownFrames(s, now, 7.0);  // down the ladder
    const std::vector<double> quiet = ShownFrames(s, now, 10.0);
    ASSERT_GE(quiet.size(), 2u);
    EXPECT_NEAR(quiet.size(), 30.0, 1.0);
    for (size_t i = 1; i < quiet.size(); ++i)
        EXPECT_NEAR(quiet[i] - quiet[i - 1], 0.1, 1e-6) << "no burst, no gap";
    const FrameSchedule::Rest rest = s.After(now);
    EXPECT_TRUE(rest.wakeOnInput);
    EXPECT_GE(s.maxStep(), 0.1) << "a slow frame's game time is not cut short";

    // The player moves the mouse halfway through a rest: the loop woke for it, and the very
    // frame that hears the input is shown and followed at the full rate.
    now += 0.03;
    idle.NoteInput(now);
    ASSERT_TRUE(s.ShowThisFrame(now));
    now += 0.004;
    const FrameSchedule::Rest back = s.After(now);
    EXPECT_FALSE(back.wakeOnInput);
    EXPECT_LE(back.seconds, 1.0 / 60.0 + 1e-9) << "the next frame within one full-rate interval";
}

TEST(FrameSchedule, AnUnfocusedWindowStepsGameTimeButShowsTwoFramesASecond) {
    FrameSchedule s(-1, true, 60);  // the swap waits for the display
    double now = 0.0;
    s.idle().SetFocused(false);
    std::vector<double> shown = ShownFrames(s, now, 5.0);
    EXPECT_NEAR(shown.size(), 10.0, 1.0);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], 0.5, 1e-6);
    // Back in focus: the swap paces the full rate again, the loop does not sleep.
    s.idle().SetFocused(true);
    s.idle().NoteInput(now);
    EXPECT_TRUE(s.ShowThisFrame(now));
    EXPECT_EQ(s.After(now + 0.004).seconds, 0.0);
    EXPECT_EQ(s.capRate(), 0.0);
}

TEST(FrameSchedule, TheUncappedMeasuringLoopNeverRests) {
    FrameSchedule s(0, false, 60);
    s.idle().SetFocused(false);
    double now = 100.0;
    for (int i = 0; i < 100; ++i, now += 0.004) {
        EXPECT_TRUE(s.ShowThisFrame(now));
        EXPECT_EQ(s.After(now).seconds, 0.0);
    }
}
