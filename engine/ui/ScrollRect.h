#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

// A window (viewport) onto larger content that the player drags, or scrolls with the mouse
// wheel while the pointer is over the viewport; clamped at the edges.
class ScrollRect : public Behaviour {
public:
    // How far one wheel notch moves the view: this share of the content's length, never more
    // than one viewport so no item is skipped unseen.
    static constexpr float kWheelStep = 0.1f;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    // 0..1 per axis: (0, 0) shows the content's bottom-left corner, (1, 1) its top-right.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) {
        SetNormalizedPosition({x, normalizedPosition().y});
    }
    void SetVerticalNormalizedPosition(float y) {
        SetNormalizedPosition({normalizedPosition().x, y});
    }
    RectTransform* viewRect() const;

    void OnBeginDrag(const PointerEventData& e) override {}
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override {}
    void Update() override;
    void LateUpdate() override;
    // Wheel notches (x right, y away from the player): a vertical list follows y, a list that
    // only scrolls sideways follows both, wheel down moving it toward its end.
    void Scroll(glm::vec2 notches);
    // True when the wheel at `screen` belongs to this view: over its viewport and not over
    // anything drawn on top of it or over a scroll view nested in it.
    bool PointerOver(glm::vec2 screen) const;

private:
    void MoveContentCanvas(glm::vec2 canvasDelta);
    void SyncScrollbars();
    glm::vec2 barValues_{-1.0f, -1.0f};  // what the bars were last set to by this view
};

}  // namespace engine::ui
