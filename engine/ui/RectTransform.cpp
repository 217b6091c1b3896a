/*
 * Lays out widgets by climbing the Transform parents to the nearest Canvas, then composing one
 * affine matrix per RectTransform on the way back down. Resolve does the climb and Child lays out
 * one level; the rectangle, bounds, hit test and scale queries start from Resolve. Nothing is
 * cached, so a query sees the current anchors and transforms, at a cost that grows with depth.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

ENGINE_REFLECT(RectTransform, Component) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
// Scales, then rotates counter-clockwise, then translates: with t (10, 0), 90 degrees and s (2,
// 1), point (1, 0) lands on (10, 2).
glm::mat3 Affine(glm::vec2 t, float degrees, glm::vec2 s) {
    float a = glm::radians(degrees), c = std::cos(a), n = std::sin(a);
    // Columns: x axis, y axis, translation.
    return glm::mat3(c * s.x, n * s.x, 0.0f, -n * s.y, c * s.y, 0.0f, t.x, t.y, 1.0f);
}
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}
}  // namespace

RectTransform::Space RectTransform::Resolve(const GameObject* go) {
    Space s;
    if (!go) return s;
    if (auto* c = go->GetComponent<Canvas>()) {
        glm::vec2 sz = c->size();
        s.canvas = c;
        s.rect = Rect{0.0f, 0.0f, sz.x, sz.y};
        return s;
    }
    // With no canvas above, the root is laid out in an empty Space: canvas stays null and the
    // root's size is its sizeDelta alone.
    Transform* parent = go->transform()->parent();
    return Child(parent ? Resolve(parent->gameObject()) : Space{}, go);
}

RectTransform::Space RectTransform::Child(const Space& p, const GameObject* go) {
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return p;
    Space s;
    glm::vec2 psize = p.rect.size();
    // A parent 400 wide, anchors 0.25 to 0.75 and sizeDelta 20 give 400 * 0.5 + 20 = 220.
    glm::vec2 size = psize * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
    glm::vec2 anchorAt = glm::mix(rt->anchorMin, rt->anchorMax, rt->pivot);
    glm::vec2 pivotAt = p.rect.min() + psize * anchorAt + rt->anchoredPosition;
    glm::vec3 scale = go->transform()->localScale();
    float rotZ = go->transform()->localEulerAngles().z;
    s.canvas = p.canvas;
    s.toCanvas = p.toCanvas * Affine(pivotAt, rotZ, {scale.x, scale.y});
    // Placing the pivot at the local origin makes rotation and scale turn about it.
    s.rect = Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    return s;
}

Rect RectTransform::Bounds(const glm::mat3& m, const Rect& r) {
    glm::vec2 c[4] = {Apply(m, r.min()), Apply(m, {r.x + r.width, r.y}), Apply(m, r.max()),
                      Apply(m, {r.x, r.y + r.height})};
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::rect() const { return Resolve(gameObject()).rect; }

Canvas* RectTransform::canvas() const { return Resolve(gameObject()).canvas; }

Rect RectTransform::GetCanvasRect() const {
    Space s = Resolve(gameObject());
    return Bounds(s.toCanvas, s.rect);
}

Rect RectTransform::GetWorldRect() const {
    Space s = Resolve(gameObject());
    glm::mat3 m = s.canvas ? s.canvas->CanvasToScreen() * s.toCanvas : s.toCanvas;
    return Bounds(m, s.rect);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    Space s = Resolve(gameObject());
    glm::mat3 m = s.canvas ? s.canvas->CanvasToScreen() * s.toCanvas : s.toCanvas;
    // Taking the point back to local units, rather than testing the bounds, keeps a rotated
    // widget's empty box corners from counting as hits.
    return s.rect.Contains(Apply(glm::inverse(m), screen));
}

glm::vec2 RectTransform::ScreenScale() const {
    Space s = Resolve(gameObject());
    glm::mat3 m = s.canvas ? s.canvas->CanvasToScreen() * s.toCanvas : s.toCanvas;
    return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
}

glm::vec2 RectTransform::parentSize() const {
    Transform* parent = transform()->parent();
    return parent ? Resolve(parent->gameObject()).rect.size() : glm::vec2(0.0f);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    // Child's size formula solved for sizeDelta: a parent 400 wide with anchors 0 to 1 and a
    // wanted size of 300 stores -100.
    sizeDelta[i] = size - parentSize()[i] * (anchorMax[i] - anchorMin[i]);
}

}  // namespace engine::ui
