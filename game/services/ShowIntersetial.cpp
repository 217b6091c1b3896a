/*
 * Asks for an interstitial on each enable; without an ad service the screen simply appears.
 */
#include "game/services/ShowIntersetial.h"

#include "engine/core/Reflect.h"
#include "game/services/AdmobAdsManager.h"

namespace game {

void ShowIntersetial::OnEnable() {
    if (auto* ads = AdmobAdsManager::Instance.get()) ads->ShowInterstitial();
}

ENGINE_REFLECT(ShowIntersetial, engine::Behaviour) {}

}  // namespace game
