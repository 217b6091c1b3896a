#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

// A window (viewport) onto larger content that the player drags; clamped at the edges.
class ScrollRect : public Behaviour {
public:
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
    void LateUpdate() override;

private:
    void MoveContentCanvas(glm::vec2 canvasDelta);
    void SyncScrollbars();
    glm::vec2 barValues_{-1.0f, -1.0f};  // what the bars were last set to by this view
};

}  // namespace engine::ui
