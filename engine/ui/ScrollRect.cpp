/*
 * Slides a content rectangle behind a viewport, turning drags, wheel notches and scrollbar values
 * into a normalized position. These inputs end in SetNormalizedPosition, which clamps, shifts the
 * content's anchoredPosition and writes the result back to the bars. Update handles the wheel, and
 * LateUpdate settles the view against the bars, with barValues_ telling an outside change of a bar
 * from this view's own last write.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

ENGINE_REFLECT(ScrollRect, Behaviour) {
    r.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .property("normalizedPosition", &ScrollRect::normalizedPosition,
                  &ScrollRect::SetNormalizedPosition);
    r.op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

// Worked out from the two rectangles rather than stored, so content moved directly by code counts
// too. With a viewport 100 high at y 0 and content 300 high starting at y -50, hidden is 200 and
// the result is 50 / 200 = 0.25. An axis whose content fits reports 0.
glm::vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {0.0f, 0.0f};
    Rect cr = c->GetCanvasRect(), vr = v->GetCanvasRect();
    glm::vec2 hidden = cr.size() - vr.size();
    glm::vec2 n{0.0f, 0.0f};
    for (int i = 0; i < 2; ++i)
        if (hidden[i] > 0.0f) n[i] = (vr.min()[i] - cr.min()[i]) / hidden[i];
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return;
    Rect cr = c->GetCanvasRect(), vr = v->GetCanvasRect();
    glm::vec2 hidden = cr.size() - vr.size();
    glm::vec2 delta{0.0f, 0.0f};
    // The formula of normalizedPosition solved for the content's corner: with 200 hidden, p = 1
    // puts that corner 200 below or left of the viewport's. An axis whose content fits gets no
    // movement.
    for (int i = 0; i < 2; ++i)
        if (hidden[i] > 0.0f)
            delta[i] = (vr.min()[i] - std::clamp(p[i], 0.0f, 1.0f) * hidden[i]) - cr.min()[i];
    MoveContentCanvas(delta);
    SyncScrollbars();
}

void ScrollRect::MoveContentCanvas(glm::vec2 canvasDelta) {
    RectTransform* c = content.get();
    if (!c) return;
    // anchoredPosition is in the parent's units; undo the parent's scale.
    Transform* parent = c->transform()->parent();
    glm::mat3 m = parent ? RectTransform::Resolve(parent->gameObject()).toCanvas : glm::mat3(1.0f);
    // The third component is 0 because this is a movement, not a point: the parent's scale and
    // rotation are undone but its translation is ignored. Under a parent scaled by 2, 10 canvas
    // units become 5.
    glm::vec3 local = glm::inverse(m) * glm::vec3(canvasDelta, 0.0f);
    c->anchoredPosition += glm::vec2(local.x, local.y);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    Canvas* canvas = c->canvas();
    // The drag comes in screen pixels and the move takes canvas units: 30 pixels at a scale factor
    // of 1.5 are 20 units.
    glm::vec2 d = canvas ? e.delta / canvas->scaleFactor() : e.delta;
    if (!horizontal) d.x = 0.0f;
    if (!vertical) d.y = 0.0f;
    MoveContentCanvas(d);
    // The move above may overshoot, leaving n outside 0..1 where content is hidden; setting the
    // clamped value pulls the content back to the edge and updates the bars.
    glm::vec2 n = normalizedPosition();
    SetNormalizedPosition(glm::clamp(n, glm::vec2(0.0f), glm::vec2(1.0f)));
}

void ScrollRect::Update() {
    glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel == glm::vec2(0.0f) || !PointerOver(Input::mousePosition())) return;
    Scroll(wheel);
}

bool ScrollRect::PointerOver(glm::vec2 screen) const {
    RectTransform* v = viewRect();
    if (!v || !v->ContainsScreenPoint(screen)) return false;
    // The wheel goes where a press would: the hit object's nearest live scroll view takes it,
    // so a popup over the list or an inner list keeps it from this one.
    auto* router = PointerRouter::Get();
    GameObject* hit = router ? router->RaycastAll(screen) : nullptr;
    // Climbs from the hit object, and the first live view that can scroll decides the answer.
    // Disabled views and those with both axes off are passed over, so an outer view can still take
    // the wheel.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (auto* s : t->gameObject()->GetComponents<ScrollRect>())
            if (s->isActiveAndEnabled() && (s->horizontal || s->vertical)) return s == this;
    return false;
}

void ScrollRect::Scroll(glm::vec2 notches) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return;
    Rect cr = c->GetCanvasRect(), vr = v->GetCanvasRect();
    glm::vec2 hidden = cr.size() - vr.size();
    // Sideways-only lists take the plain wheel too (most mice have no sideways wheel).
    glm::vec2 move{horizontal ? notches.x : 0.0f, vertical ? notches.y : 0.0f};
    // Wheel down is negative y, so subtracting it raises x toward the right end.
    if (horizontal && !vertical) move.x -= notches.y;
    glm::vec2 n = normalizedPosition();
    for (int i = 0; i < 2; ++i) {
        if (hidden[i] <= 0.0f || move[i] == 0.0f) continue;
        // Content 1000 long in a 300 viewport steps 100, and with 700 hidden one notch adds about
        // 0.14. At 5000 long the share would be 500, so the viewport caps it at 300.
        float step = std::min(kWheelStep * cr.size()[i], vr.size()[i]);
        n[i] += move[i] * step / hidden[i];
    }
    SetNormalizedPosition(glm::clamp(n, glm::vec2(0.0f), glm::vec2(1.0f)));
}

void ScrollRect::LateUpdate() {
    // A bar the player dragged (or code moved) scrolls the view; otherwise the view sets the bars.
    glm::vec2 n = normalizedPosition();
    // A negative barValues_ means that bar has not been synced yet, so its starting value is not
    // taken for a player's move.
    bool changed = false;
    if (Scrollbar* h = horizontalScrollbar.get();
        h && barValues_.x >= 0.0f && h->value != barValues_.x)
        n.x = h->value, changed = true;
    if (Scrollbar* v = verticalScrollbar.get();
        v && barValues_.y >= 0.0f && v->value != barValues_.y)
        n.y = v->value, changed = true;
    if (changed)
        SetNormalizedPosition(n);
    else
        SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return;
    Rect cr = c->GetCanvasRect(), vr = v->GetCanvasRect();
    glm::vec2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->size = cr.width > 0.0f ? std::clamp(vr.width / cr.width, 0.0f, 1.0f) : 1.0f;
        h->SetValueWithoutNotify(n.x);
        // Stores what the bar kept, not n.x: a bar with 3 steps turns 0.3 into 0.5, and comparing
        // it with 0.3 in LateUpdate would look like a drag.
        barValues_.x = h->value;
    }
    if (Scrollbar* s = verticalScrollbar.get()) {
        s->size = cr.height > 0.0f ? std::clamp(vr.height / cr.height, 0.0f, 1.0f) : 1.0f;
        s->SetValueWithoutNotify(n.y);
        barValues_.y = s->value;
    }
}

}  // namespace engine::ui
