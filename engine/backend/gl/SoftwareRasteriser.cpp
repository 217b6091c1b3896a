/*
 * Caps the thread count llvmpipe draws with through the process environment, and later logs it
 * once the renderer's name is known. Both steps share chosen_, which stays 0 when nothing was set
 * and so keeps the log quiet.
 */
#include "engine/backend/gl/SoftwareRasteriser.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

unsigned SoftwareRasteriser::DefaultThreads(const char* asked, unsigned cores) {
    if (asked != nullptr || cores == 0) return 0;
    // With the variable unset, 16 cores give 4 and 2 cores give 2.
    return std::min(cores, kDefaultThreads);
}

void SoftwareRasteriser::ChooseThreads() {
    const unsigned n =
        DefaultThreads(std::getenv("LP_NUM_THREADS"), std::thread::hardware_concurrency());
    if (n == 0) return;
    if (setenv("LP_NUM_THREADS", std::to_string(n).c_str(), 0) == 0) chosen_ = n;
}

void SoftwareRasteriser::Report(const std::string& renderer) {
    if (chosen_ == 0 || renderer.find("llvmpipe") == std::string::npos) return;
    Log::Info("render", "llvmpipe draws with " + std::to_string(chosen_) + " of " +
                            std::to_string(std::thread::hardware_concurrency()) +
                            " cores (LP_NUM_THREADS=N picks another count)");
}

}  // namespace engine
