#include "engine/backend/scene/RenderSpace.h"

namespace engine {

glm::mat4 RenderSpace::Mirror() {
    glm::mat4 m(1.0f);
    m[2][2] = -1.0f;
    return m;
}

glm::mat4 RenderSpace::Model(const glm::mat4& localToWorld) { return Mirror() * localToWorld; }

glm::vec3 RenderSpace::Point(const glm::vec3& world) { return {world.x, world.y, -world.z}; }

glm::vec3 RenderSpace::Direction(const glm::vec3& world) { return {world.x, world.y, -world.z}; }

glm::mat4 RenderSpace::View(const glm::mat4& worldToCamera) {
    // Back to the world, into the camera's left-handed space, then turn its z round.
    return Mirror() * worldToCamera * Mirror();
}

glm::mat4 RenderSpace::Projection(const glm::mat4& leftHandedProjection) {
    return leftHandedProjection * Mirror();
}

}  // namespace engine
