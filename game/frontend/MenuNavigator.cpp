#include "game/frontend/MenuNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ScriptRoots.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

using engine::GameObject;
using engine::ui::EventSystem;
using engine::ui::Selectable;

namespace {
// `nav.selected` in the console: the path of the selected element, none when nothing is.
const bool kRoot = [] {
    engine::ScriptRoots::Register(
        "nav", [](const std::string& member, const std::string&) -> engine::Value {
            if (member != "selected")
                throw engine::ScriptError("unknown nav." + member + " (selected)");
            auto* es = EventSystem::current();
            GameObject* go = es ? es->currentSelectedGameObject() : nullptr;
            if (!go) return nullptr;
            return go->transform()->path();
        });
    return true;
}();

bool Under(const GameObject* go, const GameObject* panel) {
    for (auto* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == panel) return true;
    return false;
}

bool KeysOrPadMoved() {
    using engine::Input;
    for (const char* k : {"up", "down", "left", "right", "tab"})
        if (Input::GetKeyDown(k)) return true;
    return Input::GetButtonDown("Submit") || Input::GetButtonDown("Cancel") ||
           std::abs(Input::GetAxis("Horizontal")) > 0.5f ||
           std::abs(Input::GetAxis("Vertical")) > 0.5f;
}

GameObject* Selected() {
    auto* es = EventSystem::current();
    return es ? es->currentSelectedGameObject() : nullptr;
}
}  // namespace

void MenuNavigator::Start() {
    for (MenuNavPanel& p : panels)
        if (auto* go = p.panel.get(); go && !go->GetComponent<engine::ui::CanvasGroup>())
            go->AddComponent<engine::ui::CanvasGroup>();
}

int MenuNavigator::topPanel() const {
    for (int i = static_cast<int>(panels.size()) - 1; i >= 0; --i)
        if (panels[i].panel && panels[i].panel->activeInHierarchy()) return i;
    return -1;
}

bool MenuNavigator::Usable(GameObject* go, const MenuNavPanel& p) const {
    if (!go || !go->activeInHierarchy() || !Under(go, p.panel.get())) return false;
    auto* s = go->GetComponent<Selectable>();
    return s && s->IsInteractable();
}

GameObject* MenuNavigator::FirstChoice(const MenuNavPanel& p) const {
    for (const auto& ref : p.first) {
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        auto* s = go->GetComponentInParent<Selectable>();
        if (s && Usable(s->gameObject(), p)) return s->gameObject();
    }
    // Nothing named is available: the first control of the panel that can be pressed.
    for (auto* s : p.panel->GetComponentsInChildren<Selectable>())
        if (s->navigation != engine::ui::Navigation::None && Usable(s->gameObject(), p))
            return s->gameObject();
    return nullptr;
}

void MenuNavigator::Select(GameObject* go) {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(go);
    lastSelected_ = go;
}

void MenuNavigator::Update() {
    const int top = topPanel();
    // Only the panel on top takes presses; the pointer is already stopped by its backdrop.
    for (int i = 0; i < static_cast<int>(panels.size()); ++i)
        if (auto* go = panels[i].panel.get())
            if (auto* group = go->GetComponent<engine::ui::CanvasGroup>())
                group->interactable = i == top;

    const float now = engine::Time::realtimeSinceStartup();
    GameObject* sel = Selected();
    if (sel != lastSelected_.get() && sel) {
        // Moved by the player (keys, pad or pointer): keep it in view at once.
        lastSelected_ = sel;
        revealAt_ = -1.0f;
        Reveal(sel);
    }

    for (MenuNavPanel& p : panels) {
        const bool open = p.panel && p.panel->activeInHierarchy();
        if (open && !p.wasOpen) {
            p.remembered = nullptr;  // a fresh opening starts at the top
            p.openedAt = now;
            p.keysSeen = false;
        }
        p.wasOpen = open;
    }

    if (top >= 0) {
        MenuNavPanel& p = panels[top];
        p.followShown.resize(p.follow.size(), false);
        for (size_t i = 0; i < p.follow.size(); ++i) {
            const bool shown = p.follow[i] && p.follow[i]->activeInHierarchy();
            if (shown && !p.followShown[i] && Usable(p.follow[i].get(), p)) {
                Select(p.follow[i].get());
                Reveal(p.follow[i].get());
            }
            p.followShown[i] = shown;
        }
        sel = Selected();
        const bool settled = now >= p.openedAt + p.settle;
        const bool waiting = p.untilKeys && !p.keysSeen;
        if (waiting && KeysOrPadMoved()) {
            // The first key also moved the engine's choice from nothing to the first widget
            // in reading order; the panel's own opening choice is the one to start from.
            p.keysSeen = true;
            if (GameObject* pick = FirstChoice(p)) Select(pick);
        } else if (waiting) {
            // Nothing is chosen until the keys or the pad are used.
        } else if (!settled && Usable(sel, p)) {
            // Until the panel has settled nothing in it is chosen, not even by a steering arrow
            // that happened to land on it.
            Select(nullptr);
        } else if (settled && (top != lastTop_ || !Usable(sel, p))) {
            GameObject* back = p.remembered.get();
            if (Usable(back, p)) {
                Select(back);
            } else if (GameObject* pick = FirstChoice(p)) {
                Select(pick);
                revealAt_ = now + revealDelay;
            }
        }
        if (GameObject* s = Selected(); Usable(s, p)) p.remembered = s;
    }
    lastTop_ = top;

    if (revealAt_ >= 0.0f && now >= revealAt_) {
        revealAt_ = -1.0f;
        if (GameObject* s = Selected()) Reveal(s);
    }

    if (top >= 0 && engine::Input::GetButtonDown("Cancel"))
        if (auto* b = panels[top].back.get()) b->Press();
}

void MenuNavigator::Reveal(GameObject* go) {
    if (!go) return;
    auto* parent = go->transform()->parent();
    auto* view =
        parent ? parent->gameObject()->GetComponentInParent<engine::ui::ScrollRect>() : nullptr;
    auto* item = go->GetComponent<engine::ui::RectTransform>();
    if (!view || !item || !view->content || !view->viewRect()) return;
    const engine::ui::Rect cr = view->content->GetCanvasRect();
    const engine::ui::Rect vr = view->viewRect()->GetCanvasRect();
    const engine::ui::Rect ir = item->GetCanvasRect();
    const float margin = 24.0f;  // canvas units of air between the item and the edge
    glm::vec2 n = view->normalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !view->horizontal : !view->vertical) continue;
        const float hidden = cr.size()[axis] - vr.size()[axis];
        if (hidden <= 0.0f) continue;
        float shift = 0.0f;
        if (ir.min()[axis] < vr.min()[axis] + margin)
            shift = vr.min()[axis] + margin - ir.min()[axis];
        else if (ir.max()[axis] > vr.max()[axis] - margin)
            shift = vr.max()[axis] - margin - ir.max()[axis];
        if (shift == 0.0f) continue;
        float to = std::clamp((vr.min()[axis] - (cr.min()[axis] + shift)) / hidden, 0.0f, 1.0f);
        // Within a margin of either end: show the end, not a sliver short of it.
        if (to * hidden < 2.0f * margin) to = 0.0f;
        if ((1.0f - to) * hidden < 2.0f * margin) to = 1.0f;
        n[axis] = to;
    }
    view->SetNormalizedPosition(n);
}

ENGINE_REFLECT(MenuNavigator, engine::Behaviour) {
    r.field("panels", &MenuNavigator::panels).field("revealDelay", &MenuNavigator::revealDelay);
}

}  // namespace game
