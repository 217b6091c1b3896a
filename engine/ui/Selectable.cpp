/*
 * Keeps a widget's press and hover state and turns it, together with the selection and
 * interactability, into a tint on targetGraphic. Pointer events repaint at once, while LateUpdate
 * repaints again so that changes arriving without one, such as a selection moved by keyboard, show
 * too. The selection itself lives in EventSystem, and drags are handed to an enclosing ScrollRect.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

ENGINE_REFLECT(Selectable, Behaviour) {
    r.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("colors", &Selectable::colors)
        .field("navigation", &Selectable::navigation);
    r.field("hovered", &Selectable::hovered).readOnly();
    r.op("Select", &Selectable::Select);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

bool Selectable::isSelected() const {
    auto* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == gameObject();
}

void Selectable::Select() {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    if (SelectsOnPointerPress()) {
        Select();
    } else if (auto* es = EventSystem::current()) {
        // Pressing another widget ends typing in a text box, but leaves a keyboard choice be.
        GameObject* sel = es->currentSelectedGameObject();
        auto* field = sel ? sel->GetComponent<Selectable>() : nullptr;
        if (field && field->SelectsOnPointerPress()) es->SetSelectedGameObject(nullptr);
    }
    ApplyTint();
}

// Not guarded by IsInteractable, unlike the press: a widget locked while held must still drop
// pressed_, or it would look pressed once unlocked.
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

namespace {
// The search starts at the parent, so a ScrollRect on the widget's own object is not where it
// begins. Without one above, the drag goes nowhere.
ScrollRect* EnclosingScroll(const Selectable* s) {
    Transform* p = s->transform()->parent();
    return p ? p->gameObject()->GetComponentInParent<ScrollRect>() : nullptr;
}
}  // namespace

void Selectable::OnBeginDrag(const PointerEventData& e) {
    if (auto* sr = EnclosingScroll(this)) sr->OnBeginDrag(e);
}
void Selectable::OnDrag(const PointerEventData& e) {
    if (auto* sr = EnclosingScroll(this)) sr->OnDrag(e);
}
void Selectable::OnEndDrag(const PointerEventData& e) {
    if (auto* sr = EnclosingScroll(this)) sr->OnEndDrag(e);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered = true;
    ApplyTint();
}
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered = false;
    ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

// Clears both flags so that a widget disabled while held or hovered does not come back in that
// state. White is written directly, so no state colour stays on the graphic.
void Selectable::OnDisable() {
    pressed_ = false;
    hovered = false;
    if (Graphic* g = targetGraphic.get()) g->tint = Color::White();
}

bool Selectable::SelectionDrawn() const {
    // A text box the pointer put the caret in shows it has the keys, whatever did that.
    auto* es = EventSystem::current();
    return SelectsOnPointerPress() || (es && es->selectionShown());
}

// The order of the tests is the priority: a locked widget looks disabled even while held, and a
// selected one keeps selectedColor under the mouse. When the selection is not being shown, a
// selected widget falls through to the hover or normal colour.
void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!IsInteractable())
        g->tint = colors.disabledColor;
    else if (pressed_)
        g->tint = colors.pressedColor;
    else if (isSelected() && SelectionDrawn())
        g->tint = colors.selectedColor;
    else if (hovered)
        g->tint = colors.highlightedColor;
    else
        g->tint = colors.normalColor;
}

}  // namespace engine::ui
