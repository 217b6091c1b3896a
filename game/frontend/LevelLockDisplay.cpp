#include "game/frontend/LevelLockDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {
void Show(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i, bool on) {
    if (i < list.size())
        if (auto* go = list[i].get()) go->SetActive(on);
}
}  // namespace

int LevelLockDisplay::Apply(const LevelListRefs& list, const std::string& prefix, int fallback) {
    const int unlocked = engine::PlayerPrefs::GetInt(PrefKeys::LevelsUnlocked(prefix), 0);
    const int completed =
        engine::PlayerPrefs::GetInt(PrefKeys::Completed(prefix), PrefKeys::kCompletedDefault);
    int highlighted = fallback;
    for (size_t i = 0; i < list.locks.size(); ++i) {
        const int level = static_cast<int>(i);
        // Level 0 is always playable, whatever an odd save says.
        const bool locked = level > 0 && unlocked < level;
        Show(list.locks, i, locked);
        if (i < list.buttons.size())
            if (auto* b = list.buttons[i].get()) b->interactable = !locked;
        if (!locked) highlighted = level;
        Show(list.completedTags, i, completed >= level);
    }
    for (size_t i = 0; i < list.highlighters.size(); ++i)
        Show(list.highlighters, i, static_cast<int>(i) == highlighted);
    return highlighted;
}

}  // namespace game
