#include "engine/core/IdlePresentation.h"

#include <algorithm>
#include <cmath>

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
    double most = fullRate;
    const double quiet = quietFor(now);
    for (const Step& s : rules_.ladder)
        if (quiet >= s.after) most = std::min(most, s.maxRate);
    // Within a millionth of a whole divisor counts as it (60 / 20 is 3, not a hair over).
    const int divisor = std::max(1, static_cast<int>(std::ceil(fullRate / most - 1e-6)));
    return {fullRate / divisor, 1};
}

}  // namespace engine
