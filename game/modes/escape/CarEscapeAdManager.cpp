/*
 * Shows an interstitial after a short overlay. ShowInterstitialAd starts a coroutine that ends at
 * once without a network; otherwise it holds the overlay for a second and then asks the ad service
 * for the ad.
 */
#include "game/modes/escape/CarEscapeAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "game/services/AdmobAdsManager.h"

namespace game {

// The loading screen left the busy indicator running for this scene to stop.
void CarEscapeAdManager::Start() { engine::Device::StopSpinner(); }

void CarEscapeAdManager::ShowInterstitialAd(bool) { StartRoutine(ShowAdRoutine()); }

engine::Routine CarEscapeAdManager::ShowAdRoutine() {
    if (!engine::Device::networkReachable()) co_return;
    if (auto* o = adLoading.get()) o->SetActive(true);
    co_await engine::WaitForSeconds{kOverlaySeconds};
    if (auto* ads = AdmobAdsManager::Instance.get()) ads->ShowInterstitial();
    // The overlay is taken down even when there is no ad service to call.
    if (auto* o = adLoading.get()) o->SetActive(false);
}

ENGINE_REFLECT(CarEscapeAdManager, engine::Behaviour) {
    r.field("adLoading", &CarEscapeAdManager::adLoading);
    r.op("ShowInterstitialAd", &CarEscapeAdManager::ShowInterstitialAd)
        .op("ShowAdRoutine", &CarEscapeAdManager::ShowAdRoutine);
}

}  // namespace game
