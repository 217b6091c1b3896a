/*
 * Start launches a routine that sits out the delay without blocking frames, then requests an
 * asynchronous load.
 */
#include "game/frontend/LoadingScript.h"

#include "engine/core/Reflect.h"
#include "engine/scene/SceneManager.h"

namespace game {

void LoadingScript::Start() { StartRoutine(LoadNext()); }

engine::Routine LoadingScript::LoadNext() {
    co_await engine::WaitForSeconds{5};
    engine::SceneManager::LoadSceneAsync(1);
}

ENGINE_REFLECT(LoadingScript, engine::Behaviour) {}

}  // namespace game
