/*
 * Picks between two wordings every frame, so a hint already on screen changes as soon as the input
 * reports another kind of pointer.
 */
#include "game/frontend/PointerHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace game {

void PointerHint::Update() {
    // Each kind other than Touch gets mouseText.
    const bool touch = engine::Input::pointerKind() == engine::PointerKind::Touch;
    if (auto* t = gameObject()->GetComponent<engine::ui::Text>())
        t->text = touch ? touchText : mouseText;
}

ENGINE_REFLECT(PointerHint, engine::Behaviour) {
    r.field("mouseText", &PointerHint::mouseText).field("touchText", &PointerHint::touchText);
}

}  // namespace game
