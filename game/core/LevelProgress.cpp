/*
 * Records a level win in the saved preferences, pays coins, sends the event and may advance the
 * session level, as the mode's table row directs.
 */
#include "game/core/LevelProgress.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/MenuSession.h"
#include "game/core/ModeTable.h"
#include "game/core/PrefKeys.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsHandler.h"

namespace game {

using engine::PlayerPrefs;

ProgressOutcome LevelProgress::Complete(const std::string& modeName, int level, bool sendEvent) {
    ProgressOutcome out;
    out.level = level;
    out.nextLevel = MenuSession::LevelNum;
    const ModeInfo* mode = ModeTable::Find(modeName);
    // An empty prefix would write keys shared by no particular mode, so such a mode stops here.
    if (!mode || !*mode->prefix) return out;

    const std::string unlockedKey = PrefKeys::LevelsUnlocked(mode->prefix);
    // The stored value can pass the last index: winning DS level 9 stores 10.
    if (level >= PlayerPrefs::GetInt(unlockedKey, 0)) {
        PlayerPrefs::SetInt(unlockedKey, level + 1);
        out.unlockedRaised = true;
    }
    const std::string completedKey = PrefKeys::Completed(mode->prefix);
    // Skipping ahead leaves a gap: with 2 stored, winning level 4 changes nothing here, though it
    // does raise the unlocked key to 5.
    if (level == PlayerPrefs::GetInt(completedKey, PrefKeys::kCompletedDefault) + 1) {
        PlayerPrefs::SetInt(completedKey, level);
        out.completedRaised = true;
    }
    // Replays pay again, since neither key is checked.
    if (mode->paysCoins) {
        out.coinsAdded = kCoinsPerLevel * (level + 1);
        PlayerPrefs::AddInt(PrefKeys::Coins, out.coinsAdded);
    }
    // Saved first, advanced after: the event names the level just won.
    if (sendEvent && *mode->completedEvent)
        AnalyticsHandler::SendLevel(mode->completedEvent, level);
    if (mode->advancesLevelOnWin) MenuSession::LevelNum = NextLevel(modeName, level);
    out.nextLevel = MenuSession::LevelNum;
    return out;
}

int LevelProgress::NextLevel(const std::string& modeName, int level) {
    const ModeInfo* mode = ModeTable::Find(modeName);
    if (!mode || mode->levelCount <= 0) return level;
    // With 20 levels, 18 leads to 19 and 19 wraps to 0.
    return level + 1 >= mode->levelCount ? 0 : level + 1;
}

}  // namespace game
