/*
 * Finds the widget under a screen point for the pointer router, and keeps the one selected object
 * that keys and pads act on. Each frame BeginFrame reads the input, lets the selected object use a
 * direction first, and otherwise picks a new selection among the interactable widgets of the
 * active canvases; a submit then goes to whatever is selected. Hit tests and navigation both walk
 * the canvases through CanvasWalker, one comparing in canvas units and the other in screen pixels.
 * Navigation changes the selection through SetSelectedGameObject, which tells the old and the new
 * widgets.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MoveHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// After the pointer router, so navigation sees this frame's keys.
static SystemRegistration g_eventSystem("EventSystem",
                                        [] { return std::make_unique<EventSystem>(); });

// If there is no router yet, registered_ stays false and BeginFrame tries again, so the raycaster
// and locator are added once.
EventSystem::EventSystem() {
    if (auto* router = PointerRouter::Get()) {
        router->AddRaycaster(this);
        router->AddLocator([](GameObject* go) { return EventSystem::Locate(go); });
        registered_ = true;
    }
}

EventSystem* EventSystem::current() {
    auto* rt = Runtime::Current();
    return rt ? rt->system<EventSystem>() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    // Selecting the same object again does nothing; otherwise an input field would end and restart
    // its edit.
    if (old == go) return;
    // Stored before the callbacks, so a widget that asks for the selection in OnDeselect or
    // OnSelect sees the new object.
    selected_ = go;
    if (old)
        for (auto* s : old->GetComponents<Selectable>()) s->OnDeselect();
    if (go)
        for (auto* s : go->GetComponents<Selectable>()) s->OnSelect();
}

Graphic* EventSystem::RaycastGraphic(glm::vec2 screen) const {
    auto canvases = CanvasWalker::Canvases();
    // Front to back, so the first canvas with a hit hides the ones behind it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        glm::vec2 p = canvas->ScreenToCanvas(screen);
        Graphic* top = nullptr;
        CanvasWalker::Walk(canvas, [&](const CanvasWalker::Visit& v) {
            if (v.clipped && !v.clip.Contains(p)) return;
            for (auto* g : v.object->GetComponents<Graphic>()) {
                if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
                // Taking the point into the widget's own space lets a rotated or scaled widget be
                // tested against its plain rectangle.
                glm::vec3 local = glm::inverse(v.space.toCanvas) * glm::vec3(p, 1.0f);
                if (!v.space.rect.Contains({local.x, local.y})) continue;
                // A group that lets the pointer through leaves top at the earlier graphic beneath,
                // if one was hit.
                if (!CanvasGroup::BlocksRaycastsAt(v.object)) continue;
                top = g;  // later in draw order is on top
            }
        });
        if (top) return top;
    }
    return nullptr;
}

namespace {
// An enabled behaviour that is not a graphic, group or canvas counts, even a button that is not
// interactable, so such a button is still the object hit.
bool Handles(const GameObject* go) {
    for (const auto& c : go->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->alive() || !b->enabled()) continue;
        if (dynamic_cast<Graphic*>(b) || dynamic_cast<CanvasGroup*>(b) || dynamic_cast<Canvas*>(b))
            continue;
        return true;
    }
    return false;
}
}  // namespace

GameObject* EventSystem::Raycast(glm::vec2 screen) {
    Graphic* g = RaycastGraphic(screen);
    if (!g) return nullptr;
    for (Transform* t = g->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (Handles(go)) return go;
        // The canvas object itself is still asked before the climb stops here.
        if (go->GetComponent<Canvas>()) break;
    }
    return g->gameObject();
}

// Gives no centre for an inactive object, one without a RectTransform, or one outside an active
// canvas.
std::optional<glm::vec2> EventSystem::Locate(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    RectTransform::Space s = RectTransform::Resolve(go);
    if (!s.canvas || !s.canvas->isActiveAndEnabled()) return std::nullopt;
    return RectTransform::Bounds(s.canvas->CanvasToScreen() * s.toCanvas, s.rect).center();
}

namespace {
struct Candidate {
    Selectable* s;
    glm::vec2 at;
};

// Centres are in screen pixels so that widgets on canvases with different scales can be compared.
std::vector<Candidate> Navigable() {
    std::vector<Candidate> out;
    for (Canvas* c : CanvasWalker::Canvases())
        CanvasWalker::Walk(c, [&](const CanvasWalker::Visit& v) {
            for (auto* s : v.object->GetComponents<Selectable>()) {
                if (s->navigation == Navigation::None || !s->IsInteractable()) continue;
                Rect r =
                    RectTransform::Bounds(c->CanvasToScreen() * v.space.toCanvas, v.space.rect);
                out.push_back({s, r.center()});
                // One entry per object, because Move and MoveNext look up the current selection by
                // its object.
                break;
            }
        });
    return out;
}

// Reading order: top to bottom, then left to right.
bool Before(const Candidate& a, const Candidate& b) {
    if (std::abs(a.at.y - b.at.y) > 1.0f) return a.at.y > b.at.y;
    return a.at.x < b.at.x;
}
}  // namespace

namespace {
// Stops at the first active handler that accepts the direction; BeginFrame then does not call
// Move.
bool TakenByTheChosen(GameObject* chosen, glm::vec2 dir) {
    if (!chosen) return false;
    for (const auto& c : chosen->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        auto* h = dynamic_cast<MoveHandler*>(c.get());
        if (b && h && b->isActiveAndEnabled() && h->OnMove(dir)) return true;
    }
    return false;
}
}  // namespace

namespace {
bool PointerPressedThisFrame() {
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonDown(b)) return true;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

// Any key or pad button, as the player reaching for them (a pad's Start, a driving key), but not
// a modifier alone: a mouse player's Alt+Tab back into the window is not a keyboard player.
bool KeyOrPadPressedThisFrame() {
    if (!Input::padButtonsDown().empty()) return true;
    for (const std::string& k : Input::keysDown()) {
        const bool modifier = k.ends_with(" shift") || k.ends_with(" ctrl") ||
                              k.ends_with(" alt") || k.ends_with(" cmd");
        if (!modifier) return true;
    }
    return false;
}
}  // namespace

// The direction must not be zero, since it is normalised below; BeginFrame checks that before
// calling.
bool EventSystem::Move(glm::vec2 dir) {
    auto all = Navigable();
    if (all.empty()) return false;
    GameObject* cur = selected_.get();
    auto mine =
        std::find_if(all.begin(), all.end(), [&](auto& c) { return c.s->gameObject() == cur; });
    // With no current selection among the candidates, the first widget in reading order is chosen
    // whatever the direction.
    if (mine == all.end()) {
        SetSelectedGameObject(std::min_element(all.begin(), all.end(), Before)->s->gameObject());
        return true;
    }
    // What players expect from a menu: the nearest widget that way, where drifting sideways
    // counts double, so the selection moves along a row or column instead of hopping to a
    // close diagonal neighbour. Widgets inside the 45-degree cone win over ones merely ahead
    // of us; the edge of the menu stops the selection (no wrap-around).
    glm::vec2 d = glm::normalize(dir);
    Selectable* best = nullptr;
    bool bestInCone = false;
    float bestCost = 0.0f, bestOff = 0.0f;
    for (auto& c : all) {
        if (c.s == mine->s) continue;
        glm::vec2 v = c.at - mine->at;
        float on = glm::dot(d, v);
        if (on <= 0.0f) continue;
        // The cross product with a unit vector is the sideways distance. Moving right, an offset
        // of (100, 40) gives on 100, off 40 and cost 180, so a widget at (150, 0) with cost 150
        // wins.
        float off = std::abs(d.x * v.y - d.y * v.x);
        bool inCone = off <= on;
        float cost = on + 2.0f * off;
        // Cone first, then lower cost, then smaller drift; a full tie keeps the one found earlier.
        bool better =
            !best || (inCone && !bestInCone) ||
            (inCone == bestInCone && (cost < bestCost || (cost == bestCost && off < bestOff)));
        if (better) best = c.s, bestInCone = inCone, bestCost = cost, bestOff = off;
    }
    if (!best) return false;
    SetSelectedGameObject(best->gameObject());
    return true;
}

bool EventSystem::MoveNext(bool backwards) {
    auto all = Navigable();
    if (all.empty()) return false;
    std::stable_sort(all.begin(), all.end(), Before);
    GameObject* cur = selected_.get();
    auto mine =
        std::find_if(all.begin(), all.end(), [&](auto& c) { return c.s->gameObject() == cur; });
    // Going back adds n - 1 instead of subtracting 1, which keeps the unsigned index from
    // underflowing: from 0 of 3, (0 + 2) % 3 = 2, the last.
    size_t n = all.size(), i;
    if (mine == all.end())
        i = backwards ? n - 1 : 0;
    else
        i = (static_cast<size_t>(mine - all.begin()) + (backwards ? n - 1 : 1)) % n;
    SetSelectedGameObject(all[i].s->gameObject());
    return true;
}

bool EventSystem::Submit() {
    GameObject* go = selected_.get();
    if (!go || !go->activeInHierarchy()) return false;
    bool any = false;
    for (auto* s : go->GetComponents<Selectable>())
        if (s->IsInteractable()) s->OnSubmit(), any = true;
    return any;
}

void EventSystem::BeginFrame() {
    if (!registered_) {
        if (auto* router = PointerRouter::Get()) {
            router->AddRaycaster(this);
            router->AddLocator([](GameObject* go) { return EventSystem::Locate(go); });
            registered_ = true;
        }
    }
    GameObject* sel = selected_.get();
    if (sel && !sel->activeInHierarchy()) selected_ = nullptr, sel = nullptr;
    auto* field = sel ? sel->GetComponent<InputField>() : nullptr;
    // While a field has focus the arrows and stick leave the selection alone, but Tab still moves
    // it on.
    bool typing = field && field->isFocused();

    // Keys move once per press; a gamepad stick or d-pad moves when it crosses half way.
    glm::vec2 axis{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    // Keys win over the axis and vertical over horizontal, so a frame gives at most one direction.
    // An axis going 0.3, 0.6, 0.9 moves only at 0.6; it must drop to 0.5 or less before it moves
    // again.
    glm::vec2 move{0.0f};
    if (!typing) {
        if (Input::GetKeyDown("up"))
            move = {0.0f, 1.0f};
        else if (Input::GetKeyDown("down"))
            move = {0.0f, -1.0f};
        else if (Input::GetKeyDown("left"))
            move = {-1.0f, 0.0f};
        else if (Input::GetKeyDown("right"))
            move = {1.0f, 0.0f};
        else if (std::abs(axis.y) > 0.5f && std::abs(lastAxis_.y) <= 0.5f)
            move = {0.0f, axis.y > 0 ? 1.0f : -1.0f};
        else if (std::abs(axis.x) > 0.5f && std::abs(lastAxis_.x) <= 0.5f)
            move = {axis.x > 0 ? 1.0f : -1.0f, 0.0f};
    }
    // Updated while typing too, so a stick already held when the typing ends does not count as a
    // new crossing.
    lastAxis_ = axis;
    if (Input::GetKeyDown("tab"))
        MoveNext(Input::GetKey("left shift") || Input::GetKey("right shift"));
    else if (move != glm::vec2(0.0f) && !TakenByTheChosen(sel, move))
        Move(move);
    // Typing a space into a field is not a press.
    bool submit = typing ? Input::GetKeyDown("return")
                         : Input::GetButtonDown("Submit") || Input::GetKeyDown("return");
    if (submit) Submit();

    // A pointer press beats a key pressed in the same frame.
    if (PointerPressedThisFrame())
        selectionShown_ = false;
    else if (move != glm::vec2(0.0f) || submit || Input::GetButtonDown("Cancel") ||
             KeyOrPadPressedThisFrame())
        selectionShown_ = true;
}

void EventSystem::OnRestart() {
    selected_ = nullptr;
    lastAxis_ = glm::vec2(0.0f);
    selectionShown_ = false;
}

}  // namespace engine::ui
