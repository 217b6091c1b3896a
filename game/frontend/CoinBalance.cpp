/*
 * Polls the saved coin count and rewrites the text when it changes.
 */
#include "game/frontend/CoinBalance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game {

void CoinBalance::Update() {
    const int coins = engine::PlayerPrefs::GetInt(PrefKeys::Coins, 0);
    // written_ forces the first write, even if the saved count equals shown_'s starting -1.
    if (written_ && coins == shown_) return;
    if (auto* t = gameObject()->GetComponent<engine::ui::Text>()) t->text = std::to_string(coins);
    shown_ = coins;
    written_ = true;
}

ENGINE_REFLECT(CoinBalance, engine::Behaviour) {}

}  // namespace game
