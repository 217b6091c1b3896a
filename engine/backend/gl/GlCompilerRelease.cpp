/*
 * Counts the frames since the program count last changed and returns true once, when kQuietFrames
 * is reached.
 */
#include "engine/backend/gl/GlCompilerRelease.h"

namespace engine {

bool GlCompilerRelease::Frame(int programsBuilt) {
    if (programsBuilt != seen_) {
        seen_ = programsBuilt;
        quiet_ = 0;
        return false;
    }
    if (quiet_ < 0) return false;
    if (++quiet_ < kQuietFrames) return false;
    quiet_ = -1;
    return true;
}

}  // namespace engine
