#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The six clip planes of a view-projection (GL clip space, -w..w), for skipping draw items
// and shadow casters that cannot touch the picture.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProj);
    // World box given by centre and half size; true when any part may be inside.
    bool Intersects(const glm::vec3& centre, const glm::vec3& halfSize) const;
    // The world box around a mesh-space box moved by `model` (a loose fit under rotation).
    static void WorldBox(const glm::vec3& localMin, const glm::vec3& localMax,
                         const glm::mat4& model, glm::vec3* centre, glm::vec3* halfSize);

private:
    glm::vec4 planes_[6];  // xyz inward normal, w offset
};

}  // namespace engine
