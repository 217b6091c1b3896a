#include "game/modes/zigzag/ZIRSwitchObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

void ZIRSwitchObjects::Awake() {
    switchIndex = engine::PlayerPrefs::GetInt(prefKey, switchIndex);
    const int count = static_cast<int>(switchObjects.size());
    for (index = 0; index < count; ++index)
        if (auto* go = switchObjects[index].get()) go->SetActive(index == switchIndex);
    // A stored index at or past the last variant (or a broken one) starts the cycle again.
    engine::PlayerPrefs::SetInt(prefKey,
                                switchIndex >= 0 && switchIndex < count - 1 ? switchIndex + 1 : 0);
}

ENGINE_REFLECT(ZIRSwitchObjects, engine::Behaviour) {
    r.field("switchObjects", &ZIRSwitchObjects::switchObjects)
        .field("switchIndex", &ZIRSwitchObjects::switchIndex)
        .field("prefKey", &ZIRSwitchObjects::prefKey)
        .field("index", &ZIRSwitchObjects::index);
}

}  // namespace game
