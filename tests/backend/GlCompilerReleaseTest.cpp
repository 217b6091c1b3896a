#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/gl/GlCompilerRelease.h"

using engine::GlCompilerRelease;

// The compiler goes once a burst of new programs has been over for a while, never during one,
// and not again until another program has been built.
TEST(GlCompilerRelease, GoesOnceABurstOfProgramsIsOverAndNotAgainUntilTheNext) {
    constexpr int kQuiet = GlCompilerRelease::kQuietFrames;
    struct Run {
        int programs;            // the count each frame of the run sees
        int frames;              // how many frames
        std::vector<int> frees;  // the frames of the run (from 1) that release
    };
    const std::vector<Run> runs = {
        {0, 200, {}},                   // nothing built yet: nothing to give back
        {1, kQuiet - 1, {}},            // a program, then not quite long enough
        {2, kQuiet + 5, {kQuiet + 1}},  // another: the wait starts again from it
        {2, 200, {}},                   // released, and nothing new since
        {3, 1, {}},                     // one more (a look first seen in play)
        {3, 200, {kQuiet}},             // its compile brought the compiler back: it goes again
    };
    GlCompilerRelease release;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::vector<int> frees;
        for (int f = 1; f <= runs[r].frames; ++f)
            if (release.Frame(runs[r].programs)) frees.push_back(f);
        EXPECT_EQ(frees, runs[r].frees) << "run " << r;
    }
}
