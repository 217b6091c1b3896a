#include "engine/core/IdlePresentation.h"

#include <algorithm>

namespace engine {

IdlePresentation::Pace IdlePresentation::PaceAt(double now, double fullRate) const {
    if (fullRate <= 0.0) return {};
    // Out of sight or out of use: the loop steps slowly and shows a frame or two a second.
    const bool hidden = hidden_;
    const bool unfocused = enabled_ && !focused_;
    if (hidden || unfocused) {
        const double step = std::min(fullRate, rules_.backgroundStepRate);
        const int every = hidden ? rules_.hiddenPresentEvery : rules_.unfocusedPresentEvery;
        return {step, std::max(1, every)};
    }
    if (!enabled_) return {fullRate, 1};
    int divisor = 1;
    const double quiet = quietFor(now);
    for (const Step& s : rules_.ladder)
        if (quiet >= s.after) divisor = std::max(divisor, s.divisor);
    return {fullRate / divisor, 1};
}

}  // namespace engine
