#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Plays the lot without a pointer: the arrow keys (or the pad's stick and d-pad) move a
// highlight between the parked cars, Enter (or A) arms the highlighted car, and a direction
// then drives it the way a swipe would (right or up forward, left or down backward).
class EscapeKeyboardSelect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> selectMarker;
    // The marker's colour on the highlighted car, and once Enter has armed it: seen from above
    // the marker only moves up a little when armed, so the colour is what tells the two apart.
    engine::Color chosenColor{0.3f, 0.79f, 0.94f, 1.0f};
    engine::Color armedColor{1.0f, 0.72f, 0.01f, 1.0f};
    int selected = -1;   // index into the lot's cars
    bool armed = false;  // the highlighted car waits for a direction

    void Update() override;

private:
    // -1, 0 or 1 per axis, only on the frame a direction is first pressed.
    glm::ivec2 PressedDirection();
    void MoveSelection(glm::ivec2 dir);
    void PlaceMarker();
    glm::ivec2 held_{0};
};

}  // namespace game
