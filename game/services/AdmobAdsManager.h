#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/AdmobId.h"
#include "game/services/MediationHandler.h"
#include "sdk/ads/AdTypes.h"

namespace sdk {
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace sdk

namespace game {

// The one ad service of the process, reached through `Instance`. It survives every scene
// load; a copy that arrives with a later scene removes itself. It keeps one ad of each kind
// ready, reloads after a close, and retries once the network comes back. No show call waits:
// without a ready ad it only asks for one and the caller goes on. Every call is recorded
// (AdCallLog). The network answers on its own thread; each answer is handed to the main loop
// before it touches anything here.
class AdmobAdsManager : public MediationHandler {
public:
    static inline engine::Ref<AdmobAdsManager> Instance;
    // The network has reported that it is initialised.
    static inline bool isAdmobInitialized = false;

    void showBanner();
    void HideBanner();
    void showRect();
    void HideRect();
    void ShowInterstitial() override;
    // Starts a video only while the player presses (a button's click or tap, Enter, Space or
    // the pad's A in this frame): call it from the button the player pressed.
    void showRewardedAd();
    bool IsInterstitialAdReady() override;
    bool IsRewardedAdReady() override;
    // A rewarded video is on screen (the network's, or the test-mode stand-in): what a caller
    // asks right after showRewardedAd() to know whether the press brought one up.
    bool rewardedOnScreen() const;
    void LoadInterstitial() override;
    void LoadRewardedVideo() override;
    void LoadSmallBanner();
    void LoadMediumBanner();
    // There is no separate video ad: these do nothing.
    void LoadVideo() override;
    void ShowVideo() override;
    // The reward of a rewarded video: free cash from the menu, else the level's double coins.
    void giveReward();

    // Scene values.
    bool displayAds = false;  // turned on at set-up on devices with more than 1 GB
    bool enableTestAds = false;
    bool showBannerFromStart = false;
    AdmobId AndroidAdmob_ID, TestAdmob_ID;
    sdk::AdPosition bannerPos = sdk::AdPosition::Bottom;
    // Top right: clear of the menu's buttons on the left and of the panels in the middle.
    sdk::AdPosition rectBannerPos = sdk::AdPosition::TopRight;
    engine::Ref<engine::GameObject> DummyRewardedAd;  // optional template of the test-mode screen

    // Runtime state.
    AdmobId ADMOB_ID;
    bool isBannerLoaded = false;
    bool givingReward = false;
    // Banner state as the game asked for it.
    bool bannerRequested = false, bannerShown = false;
    bool rectRequested = false, rectShown = false;
    // Rewards paid in this run (each rewarded ad pays at most once).
    int rewardsGiven = 0;

    std::shared_ptr<sdk::InterstitialAd> interstitial;
    std::shared_ptr<sdk::RewardedAd> rewardBasedVideo;
    std::shared_ptr<sdk::BannerView> SmallBanner, MediumBanner;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr int kFreeCash = 100;
    static constexpr double kNetworkCheckSeconds = 10.0;

private:
    void Init();
    void OnInitialized(const sdk::InitializationStatus& status);
    void CreateAdsObjects();
    void BindAdsEvent();
    void BindIntertitialEvents();
    void BindRewardedEvents();
    void BindSmallBannerEvents();
    void BindMediumBannerEvents();
    void BindVideoEvents() {}
    void MediationAdapterConsent(const std::string& AdapterClassname);
    engine::Routine CheckingContinuouslyNework();
    engine::Routine ShowTestingRewardedTestAd();
    engine::GameObject* SpawnDummyScreen();

    void OnInterstitialClosed(uint64_t id);
    void OnRewardedClosed(uint64_t id);
    void OnRewardEarned(uint64_t id);

    bool duplicate_ = false;
    std::set<uint64_t> paidRewards_;
};

}  // namespace game

ENGINE_ENUM(sdk::AdPosition, {"Top", sdk::AdPosition::Top}, {"Bottom", sdk::AdPosition::Bottom},
            {"TopLeft", sdk::AdPosition::TopLeft}, {"TopRight", sdk::AdPosition::TopRight},
            {"BottomLeft", sdk::AdPosition::BottomLeft},
            {"BottomRight", sdk::AdPosition::BottomRight}, {"Center", sdk::AdPosition::Center})
