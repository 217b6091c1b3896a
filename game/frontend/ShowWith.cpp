/*
 * Copies the source's own active flag to the shown objects each frame; a missing source counts as
 * off, and objects already matching are left untouched.
 */
#include "game/frontend/ShowWith.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

void ShowWith::LateUpdate() {
    const engine::GameObject* s = source.get();
    const bool on = s && s->activeSelf();
    for (auto& ref : shown)
        if (engine::GameObject* go = ref.get(); go && go->activeSelf() != on) go->SetActive(on);
}

ENGINE_REFLECT(ShowWith, engine::Behaviour) {
    r.field("source", &ShowWith::source).field("shown", &ShowWith::shown);
}

}  // namespace game
