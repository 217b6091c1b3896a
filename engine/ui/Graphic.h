#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine::ui {

class RectTransform;

// Something a canvas draws: a colour, and whether it catches the pointer.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // A button's colour transition multiplies this in, leaving `color` as the designer set it.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // Colour as drawn: colour x tint x the alpha of enclosing canvas groups.
    Color drawnColor() const;
};

}  // namespace engine::ui
