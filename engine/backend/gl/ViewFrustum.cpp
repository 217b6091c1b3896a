#include "engine/backend/gl/ViewFrustum.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);  // rows of m as columns
    planes_[0] = t[3] + t[0];
    planes_[1] = t[3] - t[0];
    planes_[2] = t[3] + t[1];
    planes_[3] = t[3] - t[1];
    planes_[4] = t[3] + t[2];
    planes_[5] = t[3] - t[2];
}

bool ViewFrustum::Intersects(const glm::vec3& c, const glm::vec3& e) const {
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        // The box corner furthest along the plane normal still behind it: wholly outside.
        if (glm::dot(n, c) + glm::dot(glm::abs(n), e) + p.w < 0.0f) return false;
    }
    return true;
}

void ViewFrustum::WorldBox(const glm::vec3& localMin, const glm::vec3& localMax,
                           const glm::mat4& model, glm::vec3* centre, glm::vec3* halfSize) {
    const glm::vec3 c = (localMin + localMax) * 0.5f, e = (localMax - localMin) * 0.5f;
    *centre = glm::vec3(model * glm::vec4(c, 1.0f));
    const glm::mat3 a(model);
    // Each world axis gets the sum of the box axes' absolute reach along it.
    *halfSize = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
}

}  // namespace engine
