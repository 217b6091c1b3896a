#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/gl/GlCompilerRelease.h"

using engine::GlCompilerRelease;

// The compiler goes once a burst of new programs has been over for a while, never during one,
// and not again until another program has been built. Its code goes with it and again a few
// times after, until a new burst starts the count again.
TEST(GlCompilerRelease, GoesOnceABurstOfProgramsIsOverAndNotAgainUntilTheNext) {
    constexpr int kQuiet = GlCompilerRelease::kQuietFrames;
    constexpr int kFirst = GlCompilerRelease::kCodeAgain[0];
    constexpr int kLast = GlCompilerRelease::kCodeAgain[2];
    struct Run {
        int programs;                // the count each frame of the run sees
        int frames;                  // how many frames
        std::vector<int> compilers;  // the frames of the run (from 1) that release the compiler
        std::vector<int> codeAgain;  // and those that give its code back again
    };
    const std::vector<Run> runs = {
        {0, 200, {}, {}},                   // nothing built yet: nothing to give back
        {1, kQuiet - 1, {}, {}},            // a program, then not quite long enough
        {2, kQuiet + 5, {kQuiet + 1}, {}},  // another: the wait starts again from it
        // released 4 frames ago, and nothing new since: the code again a few times, then never
        {2, kLast + 200, {}, {kFirst - 4, GlCompilerRelease::kCodeAgain[1] - 4, kLast - 4}},
        {3, 1, {}, {}},                           // one more (a look first seen in play)
        {3, kQuiet + kFirst - 10, {kQuiet}, {}},  // its compile brought the compiler back
        {4, 1, {}, {}},  // a new burst before the code went again: its count starts over
        {4, kQuiet + kFirst, {kQuiet}, {kQuiet + kFirst}},
    };
    GlCompilerRelease release;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::vector<int> compilers, codeAgain;
        for (int f = 1; f <= runs[r].frames; ++f) {
            const GlCompilerRelease::Release what = release.Frame(runs[r].programs);
            if (what == GlCompilerRelease::Release::Compiler) compilers.push_back(f);
            if (what == GlCompilerRelease::Release::Code) codeAgain.push_back(f);
        }
        EXPECT_EQ(compilers, runs[r].compilers) << "run " << r;
        EXPECT_EQ(codeAgain, runs[r].codeAgain) << "run " << r;
    }
}
