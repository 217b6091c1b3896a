#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

// Where a widget sits inside its parent's rectangle (or its canvas): anchors, pivot, offset
// and size, in canvas units. Rotation (z) and scale come from the object's Transform.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Laid-out space of any object under a canvas: its rectangle in its own local units and
    // the map from those units to canvas units. Objects without a RectTransform take their
    // parent's space, so plain grouping objects do not move their children.
    struct Space {
        Canvas* canvas = nullptr;
        glm::mat3 toCanvas{1.0f};
        Rect rect;
    };
    static Space Resolve(const GameObject* go);
    // One level down: `go` laid out in its parent's space.
    static Space Child(const Space& parent, const GameObject* go);

    // Local rectangle: origin at the pivot.
    Rect rect() const;
    // Bounds on screen, in pixels, origin bottom-left.
    Rect GetWorldRect() const;
    // Bounds in canvas units.
    Rect GetCanvasRect() const;
    Canvas* canvas() const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // Changes sizeDelta so the laid-out size on that axis becomes `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Screen pixels per local unit, per axis (for turning drags into local moves).
    glm::vec2 ScreenScale() const;
    // The parent's laid-out rectangle size in its local units.
    glm::vec2 parentSize() const;

    static Rect Bounds(const glm::mat3& m, const Rect& r);
};

}  // namespace engine::ui
