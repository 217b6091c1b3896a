#pragma once
#include <string>

namespace game {

// What a level win changed, for the writer's own display.
struct ProgressOutcome {
    int level = 0;  // the level just won
    bool unlockedRaised = false;
    bool completedRaised = false;
    int coinsAdded = 0;
    int nextLevel = 0;  // where the session level stands afterwards
};

// The progress rule of the mode menu flow. Every level-complete writer calls Complete once per
// win; it is the only code that raises the progress keys.
class LevelProgress {
public:
    // For mode `modeName` and the won level L:
    //  1. P+"LevelsUnlocked" becomes L + 1 when L >= its value (default 0);
    //  2. P+"Completed" becomes L when L is exactly one past its value (default -1);
    //  3. driving and parking modes add 100 x (L + 1) to "Coins";
    //  then the mode's completed event is sent (when `sendEvent`), and
    //  4. the puzzle modes (Drawline, Escape) advance `LevelNum` to L + 1, 0 after the last.
    // A mode outside the table, or one without progress, changes nothing.
    static ProgressOutcome Complete(const std::string& modeName, int level, bool sendEvent = true);
    // The level after L in the mode, wrapping to 0 after its last (the "next" actions).
    static int NextLevel(const std::string& modeName, int level);
    static constexpr int kCoinsPerLevel = 100;
};

}  // namespace game
