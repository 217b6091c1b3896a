#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/input/PointerRouter.h"

namespace engine {

class GameObject;

// Lets presses reach colliders: casts from the screen cameras, topmost first, through the
// pointer and names the object whose collider it hits. Also tells the console where an
// object's collider appears on screen, through the main camera.
class ColliderPointerRaycaster : public EngineSystem, public PointerRaycaster {
public:
    ColliderPointerRaycaster();
    int order() const override { return 100; }
    GameObject* Raycast(glm::vec2 screen) override;
    static std::optional<glm::vec2> Locate(GameObject* go);
};

}  // namespace engine
