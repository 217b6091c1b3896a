#include "game/services/AdmobAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Constants.h"
#include "game/core/MenuSession.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdCallLog.h"
#include "sdk/ads/AdNetwork.h"

namespace game {

using engine::PlayerPrefs;
using sdk::AdKind;
using sdk::AdNetwork;

namespace {
// Calls an operation on the first live component of a type known only by name, so the service
// does not depend on the menu or the level manager it hands rewards to.
bool CallFirst(const char* typeName, const char* op) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
    if (!type) return false;
    auto all = engine::GameObject::FindObjectsOfType(type);
    if (all.empty()) return false;
    return engine::Runtime::Current()->CallOp(all.front(), op, {});
}
}  // namespace

void AdmobAdsManager::Awake() {
    if (Instance && Instance.get() != this) {
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    AdNetwork::Initialize();
    LoadInterstitial();
    LoadRewardedVideo();
}

void AdmobAdsManager::OnDestroy() {
    if (!duplicate_ && Instance.get() == this) Instance = nullptr;
}

void AdmobAdsManager::showBanner() {
    AdCallLog::Record("showBanner");
    if (!Constants::AdsAllowed()) return;
    if (!bannerRequested) LoadSmallBanner();
    bannerShown = AdNetwork::Show(AdKind::SmallBanner);
}

void AdmobAdsManager::HideBanner() {
    AdCallLog::Record("HideBanner");
    if (bannerShown) engine::Log::Info("ADS", "banner hidden");
    bannerShown = false;
}

void AdmobAdsManager::showRect() {
    AdCallLog::Record("showRect");
    if (!Constants::AdsAllowed()) return;
    if (!rectRequested) LoadMediumBanner();
    rectShown = AdNetwork::Show(AdKind::MediumBanner);
}

void AdmobAdsManager::HideRect() {
    AdCallLog::Record("HideRect");
    if (rectShown) engine::Log::Info("ADS", "rect banner hidden");
    rectShown = false;
}

void AdmobAdsManager::ShowInterstitial() {
    AdCallLog::Record("ShowInterstitial");
    if (!Constants::AdsAllowed()) return;
    if (!AdNetwork::Show(AdKind::Interstitial)) LoadInterstitial();
}

void AdmobAdsManager::showRewardedAd() {
    AdCallLog::Record("showRewardedAd");
    if (!Constants::AdsAllowed()) return;
    // A shown video would end in giveReward(); the stand-in network never has one.
    if (AdNetwork::Show(AdKind::Rewarded))
        giveReward();
    else
        LoadRewardedVideo();
}

bool AdmobAdsManager::IsInterstitialAdReady() {
    AdCallLog::Record("IsInterstitialAdReady");
    return AdNetwork::IsLoaded(AdKind::Interstitial);
}

bool AdmobAdsManager::IsRewardedAdReady() {
    AdCallLog::Record("IsRewardedAdReady");
    return AdNetwork::IsLoaded(AdKind::Rewarded);
}

void AdmobAdsManager::LoadInterstitial() {
    AdCallLog::Record("LoadInterstitial");
    if (Constants::AdsAllowed()) AdNetwork::Request(AdKind::Interstitial);
}

void AdmobAdsManager::LoadRewardedVideo() {
    AdCallLog::Record("LoadRewardedVideo");
    if (Constants::AdsAllowed()) AdNetwork::Request(AdKind::Rewarded);
}

void AdmobAdsManager::LoadSmallBanner() {
    AdCallLog::Record("LoadSmallBanner");
    if (!Constants::AdsAllowed()) return;
    bannerRequested = true;
    AdNetwork::Request(AdKind::SmallBanner);
}

void AdmobAdsManager::LoadMediumBanner() {
    AdCallLog::Record("LoadMediumBanner");
    if (!Constants::AdsAllowed()) return;
    rectRequested = true;
    AdNetwork::Request(AdKind::MediumBanner);
}

void AdmobAdsManager::LoadVideo() { AdCallLog::Record("LoadVideo"); }
void AdmobAdsManager::ShowVideo() { AdCallLog::Record("ShowVideo"); }

void AdmobAdsManager::giveReward() {
    AdCallLog::Record("giveReward");
    if (MenuSession::FreeCash) {
        MenuSession::FreeCash = false;
        PlayerPrefs::SetInt(PrefKeys::Coins, PlayerPrefs::GetInt(PrefKeys::Coins, 0) + kFreeCash);
        CallFirst("MainMenuUpdated", "ShowCoins");
    } else {
        CallFirst("LevelManagerUpdated", "DoubleTheCoins");
    }
}

ENGINE_REFLECT(AdmobAdsManager, engine::Behaviour) {
    r.field("bannerShown", &AdmobAdsManager::bannerShown)
        .field("rectShown", &AdmobAdsManager::rectShown);
    r.staticField("Instance", &AdmobAdsManager::Instance);
    r.op("showBanner", &AdmobAdsManager::showBanner)
        .op("HideBanner", &AdmobAdsManager::HideBanner)
        .op("showRect", &AdmobAdsManager::showRect)
        .op("HideRect", &AdmobAdsManager::HideRect)
        .op("ShowInterstitial", &AdmobAdsManager::ShowInterstitial)
        .op("showRewardedAd", &AdmobAdsManager::showRewardedAd)
        .op("IsInterstitialAdReady", &AdmobAdsManager::IsInterstitialAdReady)
        .op("IsRewardedAdReady", &AdmobAdsManager::IsRewardedAdReady)
        .op("LoadInterstitial", &AdmobAdsManager::LoadInterstitial)
        .op("LoadRewardedVideo", &AdmobAdsManager::LoadRewardedVideo)
        .op("LoadSmallBanner", &AdmobAdsManager::LoadSmallBanner)
        .op("LoadMediumBanner", &AdmobAdsManager::LoadMediumBanner)
        .op("LoadVideo", &AdmobAdsManager::LoadVideo)
        .op("ShowVideo", &AdmobAdsManager::ShowVideo)
        .op("giveReward", &AdmobAdsManager::giveReward);
}

}  // namespace game
