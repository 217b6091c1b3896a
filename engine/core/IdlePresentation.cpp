#include "engine/core/IdlePresentation.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_access.hpp>

#include "engine/render/RenderList.h"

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

bool IdlePresentation::CameraRushes(const RenderCamera& before, const RenderCamera& after,
                                    double dt, double maxTurn, double maxMove) {
    if (dt <= 0.0) return false;
    const double moved = glm::length(after.position - before.position);
    // The view matrices' rows are the camera's axes: the angle between the two forward axes.
    const glm::vec3 f0 = -glm::vec3(glm::row(before.view, 2));
    const glm::vec3 f1 = -glm::vec3(glm::row(after.view, 2));
    const float cosine = glm::dot(glm::normalize(f0), glm::normalize(f1));
    const double turned = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    return moved / dt > maxMove || turned / dt > maxTurn;
}

}  // namespace engine
