#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/HeapTrim.h"

using engine::HeapTrim;

namespace {
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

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

// And once more when the renderer has let go of the previous scene's GPU copies, then never
// again while the scene stays; a scene shown again starts both counts afresh.
TEST(HeapTrim, TrimsAgainOnceThePreviousScenesGpuCopiesAreGone) {
    int menu = 0, level = 0;
    struct Run {
        const void* scene;
        int frames;
        std::vector<int> trims;  // the frames of the run (from 1) that trim
    };
    const std::vector<Run> runs = {
        {&menu, 2000, {HeapTrim::kFramesAfterLoad, HeapTrim::kFramesAfterRelease}},
        {&level, HeapTrim::kFramesAfterRelease - 1, {HeapTrim::kFramesAfterLoad}},
        {nullptr, 700, {}},
        {&level, 700, {HeapTrim::kFramesAfterLoad, HeapTrim::kFramesAfterRelease}},
    };
    HeapTrim trim;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::vector<int> trims;
        for (int f = 1; f <= runs[r].frames; ++f)
            if (trim.Frame(runs[r].scene)) trims.push_back(f);
        EXPECT_EQ(trims, runs[r].trims) << "run " << r;
    }
}

// Megabytes freed below a block still in use stay resident until a trim hands them back.
TEST(HeapTrim, TrimHandsFreedPagesBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizer's allocator keeps freed blocks itself (in quarantine): glibc's trim never
    // sees them, so nothing comes back however well the trim works.
    GTEST_SKIP() << "the sanitizer's allocator holds the freed blocks";
#endif
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 16 * 1024; ++i) {  // 16 MiB in blocks well under the mmap threshold
        blocks.emplace_back(new char[1024]);
        std::memset(blocks.back().get(), 1, 1024);
    }
    auto last = std::move(blocks.back());  // keeps the heap's top where it is
    blocks.clear();
    const long before = ResidentKiB();
    HeapTrim::Trim();
    EXPECT_GT(before - ResidentKiB(), 8 * 1024) << "KiB given back";
}

// With large blocks mapped on their own, megabytes freed go back at once, no trim needed, even
// after a bigger block freed earlier would have led glibc to serve such blocks from the heap.
TEST(HeapTrim, LargeBlocksGoBackTheMomentTheyAreFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator holds the freed blocks";
#endif
    HeapTrim::MapLargeBlocks();
    auto touched = [](size_t bytes) {
        std::unique_ptr<char[]> b(new char[bytes]);
        std::memset(b.get(), 1, bytes);
        return b;
    };
    touched(16u << 20).reset();  // what would raise glibc's own bound to 16 MiB
    // Each with a live block after it: freed in the heap, none would join its top and leave.
    std::vector<std::unique_ptr<char[]>> blocks, pins;
    for (int i = 0; i < 8; ++i) {
        blocks.push_back(touched(2 * HeapTrim::kLargeBlock));
        pins.push_back(touched(64 * 1024));
    }
    const long before = ResidentKiB();
    blocks.clear();
    EXPECT_GT(before - ResidentKiB(), 12 * 1024) << "KiB given back";
}
