#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/LoadingSteps.h"

using namespace engine;

namespace {

// Waits (a bounded while) until `done` holds; the thread runs on its own time.
template <class F>
bool Eventually(F done) {
    for (int i = 0; i < 2000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

}  // namespace

// Each step waits for the owner's go, the steps run in order, and the end runs once on the
// thread after the last.
TEST(LoadingSteps, RunsEachStepOnlyOnceAllowedAndInOrder) {
    std::atomic<int> ran{0};
    std::atomic<int> ends{0};
    std::thread::id stepThread, endThread;
    auto step = [&](int n) {
        return [&, n](std::string*) {
            EXPECT_EQ(ran.load(), n) << "in order";
            stepThread = std::this_thread::get_id();
            ++ran;
            return true;
        };
    };
    LoadingSteps steps({step(0), step(1), step(2)}, [&] {
        endThread = std::this_thread::get_id();
        ++ends;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ran.load(), 0) << "nothing before the first go";
    steps.Allow(0);
    ASSERT_TRUE(Eventually([&] { return steps.finished() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(steps.finished(), 1) << "the next step waits for its go";
    EXPECT_FALSE(steps.over());
    steps.Allow(2);  // a go for a later step lets the ones before it run too
    ASSERT_TRUE(Eventually([&] { return steps.over(); }));
    EXPECT_EQ(steps.finished(), 3);
    EXPECT_FALSE(steps.failed());
    EXPECT_EQ(ends.load(), 1);
    EXPECT_NE(stepThread, std::this_thread::get_id()) << "on a thread of its own";
    EXPECT_EQ(endThread, stepThread);
}

// A failing step stops the rest and says why; the end still runs.
TEST(LoadingSteps, AFailingStepStopsTheRestAndTheEndStillRuns) {
    int after = 0;
    bool ended = false;
    LoadingSteps steps({[](std::string*) { return true; },
                        [](std::string* error) {
                            *error = "no context";
                            return false;
                        },
                        [&](std::string*) { return ++after > 0; }},
                       [&] { ended = true; });
    steps.Allow(2);
    ASSERT_TRUE(Eventually([&] { return steps.over(); }));
    EXPECT_TRUE(steps.failed());
    EXPECT_EQ(steps.error(), "no context");
    EXPECT_EQ(steps.finished(), 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(ended);
}

// Let go before its steps were allowed (the window closed while GL was loading): the steps
// not begun never run, the end does, and nothing waits for ever.
TEST(LoadingSteps, DestroyedBeforeItsStepsRunSkipsThemAndEnds) {
    std::atomic<int> ran{0};
    std::atomic<bool> ended{false};
    {
        LoadingSteps steps(
            {[&](std::string*) { return ++ran > 0; }, [&](std::string*) { return ++ran > 0; }},
            [&] { ended = true; });
        steps.Allow(0);
        ASSERT_TRUE(Eventually([&] { return steps.finished() == 1; }));
    }
    EXPECT_EQ(ran.load(), 1);
    EXPECT_TRUE(ended.load());
}
