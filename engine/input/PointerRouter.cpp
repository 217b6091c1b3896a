/*
 * Turns each frame's touches and the mouse position into pointer callbacks on game objects. A
 * touch that begins is raycast and remembered by finger id; later phases of that finger look the
 * entry up, so they reach the pressed object wherever the pointer has gone. Hover is worked out
 * last, after the frame's presses and releases have been delivered.
 */
#include "engine/input/PointerRouter.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

static SystemRegistration g_router("PointerRouter",
                                   [] { return std::make_unique<PointerRouter>(); });

PointerRouter* PointerRouter::Get() {
    auto* rt = Runtime::Current();
    return rt ? rt->system<PointerRouter>() : nullptr;
}

void PointerRouter::AddRaycaster(PointerRaycaster* r) {
    raycasters_.push_back(r);
    // The sort is stable, so raycasters of equal order are asked in the order they were added.
    std::stable_sort(raycasters_.begin(), raycasters_.end(),
                     [](auto* a, auto* b) { return a->order() < b->order(); });
}

// The list holds bare pointers it does not own, so a raycaster must be removed before it is
// destroyed.
void PointerRouter::RemoveRaycaster(PointerRaycaster* r) { std::erase(raycasters_, r); }

GameObject* PointerRouter::RaycastAll(glm::vec2 screen) const {
    for (auto* r : raycasters_)
        if (GameObject* go = r->Raycast(screen)) return go;
    return nullptr;
}

std::optional<glm::vec2> PointerRouter::Locate(GameObject* go) const {
    for (auto& l : locators_)
        if (auto p = l(go)) return p;
    return std::nullopt;
}

namespace {
template <class F>
void Deliver(GameObject* go, F&& f) {
    if (!go || !go->alive() || !go->activeInHierarchy()) return;
    // Targets are gathered before any callback runs, because a callback that adds or removes
    // components would disturb a loop over components(). The second alive() test skips those an
    // earlier callback killed.
    std::vector<Behaviour*> targets;
    for (const auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled() && b->alive())
            targets.push_back(b);
    for (Behaviour* b : targets)
        if (b->alive()) f(b);
}
}  // namespace

void PointerRouter::BeginFrame() {
    Input::BeginFrame();
    // Presses go to whatever is on top, a modal screen's own controls included.
    Input::ModalReader reader;
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            Press p;
            p.data.pointerId = t.fingerId;
            p.data.position = p.data.pressPosition = t.position;
            GameObject* hit = RaycastAll(t.position);
            p.data.pointerPress = hit;
            p.data.pointerCurrent = hit;
            // Stored even when nothing was hit: the finger is then tracked to its release with no
            // target, and sliding onto an object does not press it.
            pressed_[t.fingerId] = p;
            if (hit) Deliver(hit, [&](Behaviour* b) { b->OnPointerDown(p.data); });
            continue;
        }
        auto it = pressed_.find(t.fingerId);
        // No entry means the press is not being tracked, for example after OnRestart cleared the
        // map; the finger stays ignored until it begins again.
        if (it == pressed_.end()) continue;
        PointerEventData& d = it->second.data;
        GameObject* target = d.pointerPress.get();
        // Must come before position is overwritten, as it is the step since the last event.
        d.delta = t.position - d.position;
        d.position = t.position;
        if (t.phase == TouchPhase::Moved && target) {
            // Measured from the press, not the last event, so slow movement adds up: pressed at x
            // = 100, then 106, then 111, the last step is only 5 but the distance 11 passes the
            // default threshold of 10. OnBeginDrag and the first OnDrag come from the same event.
            if (!d.dragging && glm::length(t.position - d.pressPosition) >= dragThreshold) {
                d.dragging = true;
                Deliver(target, [&](Behaviour* b) { b->OnBeginDrag(d); });
            }
            if (d.dragging) Deliver(target, [&](Behaviour* b) { b->OnDrag(d); });
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            GameObject* under = RaycastAll(t.position);
            d.pointerCurrent = under;
            if (target) {
                Deliver(target, [&](Behaviour* b) { b->OnPointerUp(d); });
                if (d.dragging) Deliver(target, [&](Behaviour* b) { b->OnEndDrag(d); });
                // A drag rules out a click, even when it ends on the object where it began.
                if (under == target && !d.dragging)
                    Deliver(target, [&](Behaviour* b) { b->OnPointerClick(d); });
            }
            // Erased last, because d refers into this entry.
            pressed_.erase(it);
        }
    }
    UpdateHover();
}

GameObject* PointerRouter::hovered() const {
    GameObject* go = hovered_.get();
    return go && go->alive() ? go : nullptr;
}

// Hover is asked again every frame, not only when the mouse moves: a panel that opens or
// closes under a still mouse changes what it is over.
void PointerRouter::UpdateHover() {
    GameObject* under = nullptr;
    if (Input::pointerKind() == PointerKind::Mouse && Input::mousePresent())
        under = RaycastAll(Input::mousePosition());
    GameObject* was = hovered();
    if (under == was) return;
    PointerEventData d;
    d.position = d.pressPosition = Input::mousePosition();
    d.pointerCurrent = under;
    // Set before the callbacks, so hovered() already gives the new object inside OnPointerExit and
    // OnPointerEnter.
    hovered_ = under;
    if (was && was->activeInHierarchy()) Deliver(was, [&](Behaviour* b) { b->OnPointerExit(d); });
    if (under) Deliver(under, [&](Behaviour* b) { b->OnPointerEnter(d); });
}

}  // namespace engine
