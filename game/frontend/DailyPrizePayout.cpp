// The daily rewards stand-in knows nothing of the game: its prizes are paid into the coin
// balance here, the moment one is claimed.
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "sdk/dailyrewards/DailyRewards.h"

namespace game {
namespace {

[[maybe_unused]] const bool kPaysIntoCoins = [] {
    sdk::DailyRewards::SetPayout(
        [](int prize) { engine::PlayerPrefs::AddInt(PrefKeys::Coins, prize); });
    return true;
}();

}  // namespace
}  // namespace game
