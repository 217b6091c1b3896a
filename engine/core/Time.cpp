/*
 * Returns the clocks, counters and time scale to their starting values.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    scale_ = 1.0f;
    gameTime_ = realTime_ = 0;
    frame_ = fixedSteps_ = 0;
    inFixed_ = false;
}

}  // namespace engine
