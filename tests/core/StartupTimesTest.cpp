#include <gtest/gtest.h>

#include "engine/core/StartupTimes.h"

using engine::StartupTimes;

// Each step is the time since the step before, not since the start: a script adding them up
// must get the total, and a step that took nothing must say 0.
TEST(StartupTimes, StepsAreTheTimeSinceTheStepBeforeAndStopAtTheFirstFrame) {
    StartupTimes t;
    t.Add("prefs", 4.0);
    t.Add("window", 60.25);
    t.Add("renderer", 60.25);
    t.Add("scene", 71.0);
    EXPECT_EQ(t.Close(90.0), "prefs 4.0, window 56.2, renderer 0.0, scene 10.8 = 90.0 ms");
    // What happens after the first frame is not start-up: later marks and closes change nothing.
    t.Add("late", 500.0);
    EXPECT_EQ(t.Close(600.0), "prefs 4.0, window 56.2, renderer 0.0, scene 10.8 = 90.0 ms");
}

TEST(StartupTimes, TheProcessLineNamesWhenMainBegan) {
    StartupTimes::Begin();
    const double before = StartupTimes::Since();
    EXPECT_GE(before, 0.0);
    StartupTimes::Mark("test step");
    EXPECT_GE(StartupTimes::Since(), before);
    const std::string line = StartupTimes::Finish();
    EXPECT_NE(line.find("test step "), std::string::npos) << line;
    EXPECT_NE(line.find(" ms (main at unix ms 1"), std::string::npos) << line;
}
