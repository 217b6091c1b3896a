#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// What a pointer callback is told: which pointer, where, how far it moved since the last
// event, and the object that took the press.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    Ref<GameObject> pointerPress;    // the object that received the press
    Ref<GameObject> pointerCurrent;  // what is under the pointer now
    bool dragging = false;
};

}  // namespace engine
