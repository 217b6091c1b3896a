#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A collider's shape in its own object's space, before scale: what the physics world turns
// into a native shape. Comparing two tells whether the native one must be rebuilt.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};                            // box
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.0f;                             // capsule, end to end
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<glm::vec3>* points = nullptr;  // hull, owned by the collider
    unsigned pointsVersion = 0;

    bool operator==(const ShapeDesc& o) const {
        return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
               height == o.height && direction == o.direction && points == o.points &&
               pointsVersion == o.pointsVersion;
    }
};

}  // namespace engine
