#include "engine/backend/platform/TiltStandIn.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool TiltStandIn::Update(float stickX, bool keyLeft, bool keyRight, float dt) {
    const float stick = std::fabs(stickX) < kDeadZone ? 0.0f : std::clamp(stickX, -1.0f, 1.0f);
    const float keys = (keyRight ? 1.0f : 0.0f) - (keyLeft ? 1.0f : 0.0f);
    if (stick != 0.0f) {
        lean_ = stick;  // the stick is already analogue: follow it directly
    } else {
        // Keys lean toward their side, and everything drifts back to flat when let go.
        const float target = keys;
        const float step = kKeyRate * std::max(dt, 0.0f);
        if (lean_ < target)
            lean_ = std::min(target, lean_ + step);
        else
            lean_ = std::max(target, lean_ - step);
    }
    if (std::fabs(lean_ - reported_) < 1e-3f && !(lean_ == 0.0f && reported_ != 0.0f)) return false;
    reported_ = lean_;
    return true;
}

glm::vec3 TiltStandIn::acceleration() const {
    const float x = lean_ * kMaxLean;
    return {x, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x))};
}

}  // namespace engine
