#pragma once
#include <glm/vec2.hpp>

namespace engine::ui {

// A component on a widget that takes a keyboard or gamepad move itself while the widget is
// chosen (a carousel's left and right), instead of the choice moving to the next widget.
class MoveHandler {
public:
    virtual ~MoveHandler() = default;
    // `dir` is one of the four unit directions, y up. True when the move was taken.
    virtual bool OnMove(glm::vec2 dir) = 0;
};

}  // namespace engine::ui
