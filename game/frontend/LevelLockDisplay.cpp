/*
 * Reads the saved progress for one prefix and sets locks, buttons, completed tags and highlighters
 * to match.
 */
#include "game/frontend/LevelLockDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/SetActiveAt.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/PrefKeys.h"

namespace game {

int LevelLockDisplay::Apply(const LevelListRefs& list, const std::string& prefix, int fallback) {
    const int unlocked = engine::PlayerPrefs::GetInt(PrefKeys::LevelsUnlocked(prefix), 0);
    const int completed =
        engine::PlayerPrefs::GetInt(PrefKeys::Completed(prefix), PrefKeys::kCompletedDefault);
    int highlighted = fallback;
    for (size_t i = 0; i < list.locks.size(); ++i) {
        const int level = static_cast<int>(i);
        // Level 0 is always playable, whatever an odd save says.
        const bool locked = level > 0 && unlocked < level;
        engine::SetActiveAt(list.locks, i, locked);
        if (i < list.buttons.size())
            if (auto* b = list.buttons[i].get()) b->interactable = !locked;
        // Levels rise through the loop, so the last open one wins: unlocked 3 in a list of 10
        // highlights level 3. As level 0 is never locked, the fallback is returned just for an
        // empty list.
        if (!locked) highlighted = level;
        engine::SetActiveAt(list.completedTags, i, completed >= level);
    }
    // Needs a second pass, since the highlighted level is known only after the first.
    for (size_t i = 0; i < list.highlighters.size(); ++i)
        engine::SetActiveAt(list.highlighters, i, static_cast<int>(i) == highlighted);
    return highlighted;
}

}  // namespace game
