/*
 * When its panel is disabled, hides the banner kind chosen in the scene, and does nothing if the
 * ad service is already gone.
 */
#include "game/services/PanelAd.h"

#include "engine/core/Reflect.h"
#include "game/services/AdmobAdsManager.h"

namespace game {

void PanelAd::HideMine() {
    AdmobAdsManager* ads = AdmobAdsManager::Instance.get();
    if (!ads) return;
    if (bannerType == BannerType::BigBanner)
        ads->HideRect();
    else
        ads->HideBanner();
}

void PanelAd::OnDisable() { HideMine(); }

ENGINE_REFLECT(PanelAd, engine::Behaviour) { r.field("bannerType", &PanelAd::bannerType); }

}  // namespace game
