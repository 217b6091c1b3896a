/*
 * Clears the UI selection in a frame where mouse button 0 came up or a touch ended, and does
 * nothing without a current event system.
 */
#include "game/gameplay/PointerSelection.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

void DropSelectionAfterPointerRelease() {
    using engine::Input;
    bool released = Input::GetMouseButtonUp(0);
    for (const engine::Touch& t : Input::touches())
        released = released || t.phase == engine::TouchPhase::Ended;
    if (!released) return;
    if (auto* es = engine::ui::EventSystem::current()) es->SetSelectedGameObject(nullptr);
}

}  // namespace game
