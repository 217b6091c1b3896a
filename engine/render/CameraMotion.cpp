#include "engine/render/CameraMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_access.hpp>

namespace engine {

bool CameraRushes(const RenderCamera& before, const RenderCamera& after, double dt, double maxTurn,
                  double maxMove) {
    if (dt <= 0.0) return false;
    const double moved = glm::length(after.position - before.position);
    // The view matrices' third rows are the cameras' backward axes: the angle between them.
    const glm::vec3 f0 = glm::vec3(glm::row(before.view, 2));
    const glm::vec3 f1 = glm::vec3(glm::row(after.view, 2));
    const float cosine = glm::dot(glm::normalize(f0), glm::normalize(f1));
    const double turned = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    return moved / dt > maxMove || turned / dt > maxTurn;
}

}  // namespace engine
