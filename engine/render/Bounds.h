#pragma once
#include <glm/vec3.hpp>

namespace engine {

// Axis-aligned box in mesh space, metres. Empty until the first point is added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void Encapsulate(const glm::vec3& p);
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    bool Contains(const glm::vec3& p) const;
};

}  // namespace engine
