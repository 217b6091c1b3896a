#include <gtest/gtest.h>

#include "engine/backend/gl/SoftwareRasteriser.h"

using engine::SoftwareRasteriser;

// The player's own LP_NUM_THREADS always wins; otherwise llvmpipe gets at most four threads,
// never more than the machine has.
TEST(SoftwareRasteriser, ThreadsDefaultToAFewCoresUnlessThePlayerChose) {
    struct Row {
        const char* asked;
        unsigned cores, want;
    };
    for (const Row& r : {Row{nullptr, 15, 4}, Row{nullptr, 64, 4}, Row{nullptr, 4, 4},
                         Row{nullptr, 2, 2}, Row{nullptr, 1, 1}, Row{nullptr, 0, 0},
                         Row{"16", 15, 0}, Row{"1", 15, 0}, Row{"", 15, 0}}) {
        SCOPED_TRACE(std::string(r.asked ? r.asked : "(unset)") + " on " + std::to_string(r.cores) +
                     " cores");
        EXPECT_EQ(SoftwareRasteriser::DefaultThreads(r.asked, r.cores), r.want);
    }
}
