#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/ShapeDesc.h"

class btCollisionShape;

namespace engine {

// Native shapes from our descriptions, sized in world metres and centred on the origin (the
// description's centre is left to the caller, who places the shape).
class PhysicsShapes {
public:
    static std::unique_ptr<btCollisionShape> Make(const ShapeDesc& desc, const glm::vec3& scale);
};

}  // namespace engine
