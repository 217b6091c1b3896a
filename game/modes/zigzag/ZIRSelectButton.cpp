/*
 * Selects the chosen button each time its object is enabled; without a button or an event system
 * the selection stays as it was.
 */
#include "game/modes/zigzag/ZIRSelectButton.h"

#include "engine/core/Reflect.h"
#include "engine/ui/EventSystem.h"

namespace game {

void ZIRSelectButton::OnEnable() {
    auto* es = engine::ui::EventSystem::current();
    if (selectedButton && es) es->SetSelectedGameObject(selectedButton.get());
}

ENGINE_REFLECT(ZIRSelectButton, engine::Behaviour) {
    r.field("selectedButton", &ZIRSelectButton::selectedButton);
}

}  // namespace game
