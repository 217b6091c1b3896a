#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's world is left-handed (+x right, +y up, +z forward); the GL renderer works in a
// right-handed space whose cameras look down -z. The bridge mirrors the world's z into that
// space. Everything (objects, cameras, sun, lines) goes through the same mirror, so the
// picture is the left-handed world seen the right way round, and since every model matrix
// then has a negative determinant the renderer flips its face culling to match.
class RenderSpace {
public:
    // diag(1, 1, -1, 1): its own inverse.
    static glm::mat4 Mirror();
    static glm::mat4 Model(const glm::mat4& localToWorld);
    static glm::vec3 Point(const glm::vec3& world);
    static glm::vec3 Direction(const glm::vec3& world);
    // A left-handed world-to-camera matrix (camera looks down its +z) as the renderer's view
    // (looks down -z) of the mirrored world.
    static glm::mat4 View(const glm::mat4& worldToCamera);
    // A projection of left-handed camera space (depth grows along +z) for the mirrored view.
    static glm::mat4 Projection(const glm::mat4& leftHandedProjection);
};

}  // namespace engine
