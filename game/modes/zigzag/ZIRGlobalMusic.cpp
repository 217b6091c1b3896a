/*
 * Keeps one music object playing across scene loads. Awake runs before Start, so a newcomer that
 * finds another object under its tag is destroyed, while one that is alone goes on to be marked as
 * outlasting its scene.
 */
#include "game/modes/zigzag/ZIRGlobalMusic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace game {

void ZIRGlobalMusic::Awake() {
    auto tagged = engine::GameObject::FindGameObjectsWithTag(musicTag);
    if (tagged.size() < 2) return;
    for (auto* go : tagged)
        if (auto* other = go->GetComponent<ZIRGlobalMusic>();
            other && other->instanceTime <= 0.0f) {
            engine::Destroy(gameObject());
            return;
        }
}

void ZIRGlobalMusic::Start() { engine::DontDestroyOnLoad(gameObject()); }

ENGINE_REFLECT(ZIRGlobalMusic, engine::Behaviour) {
    r.field("musicTag", &ZIRGlobalMusic::musicTag)
        .field("instanceTime", &ZIRGlobalMusic::instanceTime);
}

}  // namespace game
