#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FramePacer.h"

using engine::FramePacer;

namespace {

// Runs `frames` frames on a pretend clock: each frame works `work` seconds, the pacer says how
// long to sleep, and the sleep wakes `oversleep` late. Returns when each frame started.
std::vector<double> FrameStarts(FramePacer& pacer, int frames, double work,
                                double oversleep = 0.0) {
    std::vector<double> starts;
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        now += work;
        double sleep = pacer.SleepFor(now);
        if (sleep > 0.0) now += sleep + oversleep;
    }
    return starts;
}

}  // namespace

TEST(FramePacer, HoldsTheAverageRateWhateverEachFrameCosts) {
    struct Case {
        double fps, work, oversleep;
    } cases[] = {
        {60.0, 0.002, 0.0},     // a cheap menu frame
        {60.0, 0.015, 0.0},     // nearly a whole frame of work
        {60.0, 0.002, 0.0005},  // the system wakes us half a millisecond late every time
        {144.0, 0.001, 0.0002}, {30.0, 0.010, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        FramePacer pacer(c.fps);
        const int frames = 120;
        auto starts = FrameStarts(pacer, frames + 1, c.work, c.oversleep);
        const double span = starts.back() - starts.front();
        // Late wakes must not add up: the deadlines move in whole intervals.
        EXPECT_NEAR(span, frames / c.fps, 1.0 / c.fps);
        for (size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], c.work);
    }
}

TEST(FramePacer, OffOrLateFramesNeverSleep) {
    FramePacer off(0.0);
    EXPECT_FALSE(off.active());
    EXPECT_EQ(off.SleepFor(1.0), 0.0);

    FramePacer pacer(60.0);
    EXPECT_GT(pacer.SleepFor(0.001), 0.0);
    // A frame that took a quarter of a second starts a fresh schedule: no burst of frames
    // with no sleep afterwards to catch up.
    EXPECT_EQ(pacer.SleepFor(0.25), 0.0);
    EXPECT_NEAR(pacer.SleepFor(0.252), 1.0 / 60.0 - 0.002, 1e-9);
}

TEST(FramePacer, ChoosesTheDisplayRateOnlyWhenTheSwapDoesNotWait) {
    struct Case {
        int asked;
        bool swapWaits;
        int refresh;
        double rate;
    } cases[] = {
        {-1, false, 60, 60.0},  // software GL refuses vsync: pace at the display
        {-1, false, 0, 60.0},   // the system does not know its refresh
        {-1, false, 144, 144.0}, {-1, true, 60, 0.0},  // vsync does the pacing
        {0, false, 60, 0.0},                           // uncapped, for measuring
        {30, true, 60, 30.0},                          // below the display: sleep even with vsync
        {120, true, 60, 0.0},    {120, false, 60, 120.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.asked << " " << c.swapWaits << " " << c.refresh);
        EXPECT_EQ(FramePacer::ChooseRate(c.asked, c.swapWaits, c.refresh), c.rate);
    }
}
