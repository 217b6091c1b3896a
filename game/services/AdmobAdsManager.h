#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The one ad service of the process, reached through `Instance`. It survives every scene
// load; a copy that arrives with a later scene removes itself. No show call waits: without a
// ready ad it only asks for one and the caller goes on. Every call is recorded (AdCallLog).
class AdmobAdsManager : public engine::Behaviour {
public:
    static inline engine::Ref<AdmobAdsManager> Instance;

    void showBanner();
    void HideBanner();
    void showRect();
    void HideRect();
    void ShowInterstitial();
    void showRewardedAd();
    bool IsInterstitialAdReady();
    bool IsRewardedAdReady();
    void LoadInterstitial();
    void LoadRewardedVideo();
    void LoadSmallBanner();
    void LoadMediumBanner();
    // There is no separate video ad: these do nothing.
    void LoadVideo();
    void ShowVideo();
    // The reward of a rewarded video: free cash from the menu, else the level's double coins.
    void giveReward();

    // Banner state as the player would see it.
    bool bannerRequested = false, bannerShown = false;
    bool rectRequested = false, rectShown = false;

    void Awake() override;
    void OnDestroy() override;

    static constexpr int kFreeCash = 100;

private:
    bool duplicate_ = false;
};

}  // namespace game
