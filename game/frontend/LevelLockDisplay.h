#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace game {

// One level list's four parallel lists, in level order: lock overlays, buttons, completed tags
// and highlighters. The number of levels is the number of locks.
struct LevelListRefs {
    const std::vector<engine::Ref<engine::GameObject>>& locks;
    const std::vector<engine::Ref<engine::ui::Button>>& buttons;
    const std::vector<engine::Ref<engine::GameObject>>& completedTags;
    const std::vector<engine::Ref<engine::GameObject>>& highlighters;
};

// Marks a level list from saved progress: levels above P+"LevelsUnlocked" locked and
// unresponsive, completed tags up to P+"Completed", the highlighter on the last unlocked level.
class LevelLockDisplay {
public:
    // Returns the highlighted level (`fallback` when no level is unlocked, which saved data
    // never produces since level 0 is always playable).
    static int Apply(const LevelListRefs& list, const std::string& prefix, int fallback);
};

}  // namespace game
