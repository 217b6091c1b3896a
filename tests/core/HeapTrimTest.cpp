#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeapTrim.h"

using engine::HeapTrim;

// One trim for each scene shown, a few frames after it appears; none while no scene is up and
// none again while the same scene stays.
TEST(HeapTrim, TrimsOnceAFewFramesAfterEachSceneIsShown) {
    int menu = 0, level = 0;
    const std::vector<const void*> frames = {nullptr, &menu,  &menu,   &menu, &menu, &menu,
                                             &level,  &level, nullptr, &menu, &menu, &menu};
    const std::vector<bool> want = {false, false, false, true,  false, false,
                                    false, false, false, false, false, true};
    HeapTrim trim;
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(trim.Frame(frames[i]), want[i]) << "frame " << i;
}
