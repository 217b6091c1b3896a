/*
 * Lists the active canvases back to front and walks one canvas's tree, handing the visitor each
 * active object's resolved space and the clip in force there. Space and clip are passed down the
 * recursion, so a child builds on its parent's result and siblings do not affect each other.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

std::vector<Canvas*> CanvasWalker::Canvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
// A ScrollRect with no viewport set clips at its own object; otherwise the viewport counts only
// when it sits directly under the ScrollRect.
bool IsViewport(GameObject* go) {
    if (auto* sr = go->GetComponent<ScrollRect>(); sr && sr->enabled() && !sr->viewport)
        return true;
    if (Transform* p = go->transform()->parent())
        if (auto* sr = p->gameObject()->GetComponent<ScrollRect>();
            sr && sr->enabled() && sr->viewport && sr->viewport->gameObject() == go)
            return true;
    return false;
}

Rect Intersect(const Rect& a, const Rect& b) {
    glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    // Rectangles that do not overlap give zero width or height instead of a negative size.
    hi = glm::max(hi, lo);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Recurse(GameObject* go, const RectTransform::Space& parent, bool clipped, Rect clip,
             const std::function<void(const CanvasWalker::Visit&)>& visit, bool root) {
    if (!go->activeInHierarchy()) return;
    if (!root && go->GetComponent<Canvas>()) return;  // a nested canvas draws as its own layer
    RectTransform::Space space = parent;
    if (!root) space = RectTransform::Child(parent, go);
    visit(CanvasWalker::Visit{go, space, clipped, clip});
    // Tested after the visit, so a viewport's own graphic is clipped only by outer viewports, and
    // its children by this one too.
    if (IsViewport(go)) {
        Rect mine = RectTransform::Bounds(space.toCanvas, space.rect);
        clip = clipped ? Intersect(clip, mine) : mine;
        clipped = true;
    }
    for (Transform* child : go->transform()->children())
        Recurse(child->gameObject(), space, clipped, clip, visit, false);
}
}  // namespace

void CanvasWalker::Walk(Canvas* canvas, const std::function<void(const Visit&)>& visit) {
    RectTransform::Space root = RectTransform::Resolve(canvas->gameObject());
    Recurse(canvas->gameObject(), root, false, Rect{}, visit, true);
}

}  // namespace engine::ui
