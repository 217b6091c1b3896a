#pragma once
#include <string>

namespace engine {

// How many threads Mesa's llvmpipe rasterises with when the player has not said
// (LP_NUM_THREADS). Its own default is one per core; past about four, the extra threads cost
// more in waking and syncing for every flush than they save on a 1280x720 frame: a resting
// menu frame takes more CPU on 15 threads than on 4, and 4 already draw the menu over 200 fps.
class SoftwareRasteriser {
public:
    static constexpr unsigned kDefaultThreads = 4;

    // The count to set, or 0 to leave the driver alone: the player's own LP_NUM_THREADS
    // (`asked`, null when unset) always wins, and an unknown core count (0) says nothing.
    static unsigned DefaultThreads(const char* asked, unsigned cores);

    // Sets LP_NUM_THREADS for this process when DefaultThreads says so; call before the GL
    // driver loads (it reads the variable once, when the first context is made). Only
    // llvmpipe reads it, so a GPU driver is not affected.
    static void ChooseThreads();
    // After the context is made: one log line when the choice above applied to llvmpipe.
    static void Report(const std::string& renderer);

private:
    static inline unsigned chosen_ = 0;
};

}  // namespace engine
