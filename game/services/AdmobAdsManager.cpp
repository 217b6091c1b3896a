/*
 * Loads, shows and replaces interstitial, rewarded and banner ads, and pays out rewards. Awake
 * settles the single instance and the ad ids, then Start launches the SDK, whose answer returns
 * through OnMainLoop to OnInitialized; that creates the ad objects, binds their events and
 * requests the first ads. From then on events move the status values that hold back a second
 * request, and closing a full-screen ad creates, binds and loads its successor. Banners are
 * replaced whenever a load goes through, and keep their shown or hidden state.
 */
#include "game/services/AdmobAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/MenuSession.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdCallLog.h"
#include "game/services/HouseAdCreatives.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HouseWidgets.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MainLoopExecutor.h"
#include "sdk/ads/RewardedAd.h"

namespace game {

using engine::Device;
using engine::Log;
using engine::PlayerPrefs;
using sdk::AdSize;

namespace {
constexpr const char* kLog = "ADS";
constexpr int kBigDeviceMB = 1024;

// Calls an operation on the first live component of a type known only by name, so the service
// does not depend on the menu or the level manager it hands rewards to.
bool CallFirst(const char* typeName, const char* op) {
    // An unregistered type or one with no live instance gives false and calls nothing; giveReward
    // ignores that result, so a reward does not depend on the receiver being there.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
    if (!type) return false;
    auto all = engine::GameObject::FindObjectsOfType(type);
    if (all.empty()) return false;
    return engine::Runtime::Current()->CallOp(all.front(), op, {});
}

// Network callbacks come on the network's thread: they only queue work for the main loop,
// where the live service (if any) picks it up.
void OnMainLoop(std::function<void(AdmobAdsManager&)> work) {
    // The instance is looked up when the work runs, not when it is queued, so an answer arriving
    // after OnDestroy is dropped.
    sdk::MainLoopExecutor::ExecuteInUpdate([work = std::move(work)] {
        if (AdmobAdsManager* s = AdmobAdsManager::Instance.get()) work(*s);
    });
}

// A press the player made this frame: a click or tap released, Enter, Space or the pad's A.
bool PlayerPressedNow() {
    using engine::Input;
    // Only events of the current frame count, so showRewardedAd has to be called directly from the
    // press; a call put off to a later frame is refused.
    if (Input::GetMouseButtonUp(0) || Input::GetKeyDown("return") || Input::GetKeyDown("space") ||
        Input::GetButtonDown("Submit"))
        return true;
    for (const auto& t : Input::touches())
        if (t.phase == engine::TouchPhase::Ended) return true;
    return false;
}

sdk::AdRequest NewRequest() { return sdk::AdRequest{}; }
}  // namespace

void AdmobAdsManager::Awake() {
    // Memory can only switch ads on: at 1025 MB they are forced on, while at 1024 MB or less
    // displayAds keeps the value it was given.
    if (Device::systemMemoryMB() > kBigDeviceMB) displayAds = true;
    if (Instance && Instance.get() != this) {
        // The flag is set before Destroy because this copy's own Start and OnDestroy test it: it
        // must neither start the SDK again nor tear down the ads of the first instance.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Ids set on the component win, and the built-in ones only fill an empty set. The rest of the
    // class reads ADMOB_ID alone, so the choice between test and release ads is made once, here.
    if (AndroidAdmob_ID.empty()) AndroidAdmob_ID = AdmobId::Release();
    if (TestAdmob_ID.empty()) TestAdmob_ID = AdmobId::Test();
    ADMOB_ID = enableTestAds ? TestAdmob_ID : AndroidAdmob_ID;
    sdk::AdNetwork::SetCreatives(HouseAdCreatives());
}

void AdmobAdsManager::Start() {
    if (duplicate_ || !displayAds) return;
    Init();
    StartRoutine(CheckingContinuouslyNework());
}

void AdmobAdsManager::OnDestroy() {
    if (duplicate_ || Instance.get() != this) return;
    // Cleared before the ads are destroyed, so callbacks set off by Destroy find no service to act
    // on.
    Instance = nullptr;
    for (auto* ad : std::initializer_list<sdk::AdObject*>{
             interstitial.get(), rewardBasedVideo.get(), SmallBanner.get(), MediumBanner.get()})
        if (ad) ad->Destroy();
}

void AdmobAdsManager::Init() {
    sdk::AdSdk::Initialize([](const sdk::InitializationStatus& status) {
        OnMainLoop([status](AdmobAdsManager& s) { s.OnInitialized(status); });
    });
}

// The order matters. Consent is handed over before the first request, the flag is raised before
// the loads because the interstitial and rewarded ones return early without it, and the objects
// exist before binding because the bind methods use them without a null test.
void AdmobAdsManager::OnInitialized(const sdk::InitializationStatus& status) {
    for (const auto& [name, adapter] : status.adapters)
        if (adapter.ready) MediationAdapterConsent(name);
    isAdmobInitialized = true;
    CreateAdsObjects();
    BindAdsEvent();
    LoadInterstitial();
    LoadSmallBanner();
    LoadMediumBanner();
    LoadRewardedVideo();
}

void AdmobAdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
    if (AdapterClassname != sdk::AdSdk::kVideoAdapterClass) return;
    sdk::AdSdk::SetConsentMetaData(AdapterClassname, "gdpr.consent", true);
    sdk::AdSdk::SetConsentMetaData(AdapterClassname, "privacy.consent", true);
}

void AdmobAdsManager::CreateAdsObjects() {
    interstitial = sdk::InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
    // Creating an ad object requests nothing; the ad is fetched later by LoadRewardedVideo, once
    // the handlers are bound.
    rewardBasedVideo = sdk::RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID);
    // Placeholders that hold no ad until the first banner load replaces them. A banner asked
    // for before the network was ready is kept, not swapped for an empty one.
    if (!SmallBanner)
        SmallBanner = sdk::BannerView::Create(ADMOB_ID.ADMOB_BANNER_AD_ID, AdSize::SmartBanner,
                                              sdk::AdPosition::Center);
    if (!MediumBanner)
        MediumBanner = sdk::BannerView::Create(ADMOB_ID.ADMOB_BIG_BANNER_AD_ID,
                                               AdSize::MediumRectangle, sdk::AdPosition::TopLeft);
}

void AdmobAdsManager::BindAdsEvent() {
    BindIntertitialEvents();
    BindRewardedEvents();
    BindSmallBannerEvents();
    BindMediumBannerEvents();
    BindVideoEvents();
}

// Every handler names the object it was bound to: an answer for an object that has since
// been replaced changes nothing.
void AdmobAdsManager::BindIntertitialEvents() {
    const uint64_t id = interstitial->id();
    auto mine = [id](AdmobAdsManager& s) { return s.interstitial && s.interstitial->id() == id; };
    interstitial->OnAdLoaded += [=] {
        OnMainLoop([=](AdmobAdsManager& s) {
            if (mine(s)) iAdStatus = AdLoadingStatus::Loaded;
        });
    };
    interstitial->OnAdFailedToLoad += [=](const sdk::AdError&) {
        OnMainLoop([=](AdmobAdsManager& s) {
            if (mine(s)) iAdStatus = AdLoadingStatus::NoInventory;
        });
    };
    // Opening uses the ad up, so the status falls back here, but the object stays until OnAdClosed
    // replaces it.
    interstitial->OnAdOpening += [=] {
        OnMainLoop([=](AdmobAdsManager& s) {
            if (mine(s)) iAdStatus = AdLoadingStatus::NotLoaded;
        });
    };
    interstitial->OnAdClosed +=
        [=] { OnMainLoop([=](AdmobAdsManager& s) { s.OnInterstitialClosed(id); }); };
}

// A shown ad is not reused. The id test also makes a repeated close harmless, since by then the
// current object has a new id. Binding comes before the load so that its answer is heard, and the
// status is reset first because LoadInterstitial turns back while it reads Loading.
void AdmobAdsManager::OnInterstitialClosed(uint64_t id) {
    if (!interstitial || interstitial->id() != id) return;
    interstitial->Destroy();
    interstitial = sdk::InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
    BindIntertitialEvents();
    iAdStatus = AdLoadingStatus::NotLoaded;
    LoadInterstitial();
}

void AdmobAdsManager::BindRewardedEvents() {
    const uint64_t id = rewardBasedVideo->id();
    auto mine = [id](AdmobAdsManager& s) {
        return s.rewardBasedVideo && s.rewardBasedVideo->id() == id;
    };
    // Builds the main-loop work for events that do no more than change the status, with the test
    // for the current ad included.
    auto set = [=](AdLoadingStatus to) {
        return [=](AdmobAdsManager& s) {
            if (mine(s)) rAdStatus = to;
        };
    };
    rewardBasedVideo->OnAdLoaded += [=] { OnMainLoop(set(AdLoadingStatus::Loaded)); };
    rewardBasedVideo->OnAdFailedToLoad += [=](const sdk::AdError& e) {
        OnMainLoop([=](AdmobAdsManager& s) {
            if (!mine(s)) return;
            rAdStatus = AdLoadingStatus::NoInventory;
            Log::Info(kLog, "rewarded ad is not loaded " + e.message);
        });
    };
    // A failed show does not replace the object or start a load; the next showRewardedAd requests
    // an ad if this one no longer reports itself loaded.
    rewardBasedVideo->OnAdFailedToShow +=
        [=](const sdk::AdError&) { OnMainLoop(set(AdLoadingStatus::NotLoaded)); };
    rewardBasedVideo->OnAdOpening += [=] { OnMainLoop(set(AdLoadingStatus::NotLoaded)); };
    rewardBasedVideo->OnUserEarnedReward +=
        [=](const sdk::Reward&) { OnMainLoop([=](AdmobAdsManager& s) { s.OnRewardEarned(id); }); };
    rewardBasedVideo->OnAdClosed +=
        [=] { OnMainLoop([=](AdmobAdsManager& s) { s.OnRewardedClosed(id); }); };
}

// The player watched this ad to the end: the reward is theirs even when the answer arrives
// after the ad was replaced, but never twice for one ad.
void AdmobAdsManager::OnRewardEarned(uint64_t id) {
    // insert reports false for an id already in the set: a second answer for ad 7 stops here,
    // while the first for ad 8 pays. The id is not compared with the current ad, as
    // OnRewardedClosed may already have swapped it.
    if (!paidRewards_.insert(id).second) return;
    giveReward();
}

// Closing pays nothing, since the reward has its own event. This only prepares the next ad, in the
// same order as OnInterstitialClosed.
void AdmobAdsManager::OnRewardedClosed(uint64_t id) {
    if (!rewardBasedVideo || rewardBasedVideo->id() != id) return;
    rAdStatus = AdLoadingStatus::NotLoaded;
    rewardBasedVideo->Destroy();
    rewardBasedVideo = sdk::RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID);
    BindRewardedEvents();
    LoadRewardedVideo();
}

void AdmobAdsManager::BindSmallBannerEvents() {
    const uint64_t id = SmallBanner->id();
    auto mine = [id](AdmobAdsManager& s) { return s.SmallBanner && s.SmallBanner->id() == id; };
    SmallBanner->OnAdLoaded += [=] {
        OnMainLoop([=](AdmobAdsManager& s) {
            if (!mine(s)) return;
            sbAdStatus = AdLoadingStatus::Loaded;
            // Tells CheckingContinuouslyNework that a banner has arrived and its extra round of
            // requests is not needed.
            s.isBannerLoaded = true;
        });
    };
    SmallBanner->OnAdFailedToLoad += [=](const sdk::AdError&) {
        OnMainLoop([=](AdmobAdsManager& s) {
            if (mine(s)) sbAdStatus = AdLoadingStatus::NoInventory;
        });
    };
    SmallBanner->OnAdOpening += [=] {
        OnMainLoop([=](AdmobAdsManager& s) {
            if (mine(s)) sbAdStatus = AdLoadingStatus::NotLoaded;
        });
    };
    SmallBanner->OnAdClosed +=
        [] { OnMainLoop([](AdmobAdsManager&) { Log::Info(kLog, "banner hidden"); }); };
}

// The rectangle's answers change nothing: it is requested once per run.
void AdmobAdsManager::BindMediumBannerEvents() {}

// Waits a full interval before the first test, then ends for good once the network is reachable;
// it does not watch for later losses.
engine::Routine AdmobAdsManager::CheckingContinuouslyNework() {
    // Real time: a paused game (time scale 0) still finds the network when it comes back.
    do {
        co_await engine::WaitForSecondsRealtime{kNetworkCheckSeconds};
    } while (!Device::networkReachable());
    // Each load has its own guards, so a request already under way is not doubled. The banner
    // loads do not test isAdmobInitialized and can go out before the SDK has answered; that is the
    // early banner CreateAdsObjects keeps.
    if (!isBannerLoaded) {
        LoadSmallBanner();
        LoadMediumBanner();
        LoadInterstitial();
        LoadRewardedVideo();
    }
}

void AdmobAdsManager::showBanner() {
    AdCallLog::Record("showBanner");
    if (!displayAds) return;
    // Raised before the load, because LoadSmallBanner reads it to decide whether the new view
    // starts hidden.
    bannerShown = true;
    if (!SmallBanner) LoadSmallBanner();
    // The banner asked for is shown once it has loaded, even when the request just went out.
    if (SmallBanner) SmallBanner->Show();
}

// Does not test displayAds, so a banner already on screen can be taken down even after ads are
// switched off.
void AdmobAdsManager::HideBanner() {
    AdCallLog::Record("HideBanner");
    if (!SmallBanner) return;
    SmallBanner->Hide();
    if (bannerShown) Log::Info(kLog, "banner hidden");
    bannerShown = false;
}

void AdmobAdsManager::showRect() {
    AdCallLog::Record("showRect");
    if (!displayAds) return;
    // As in showBanner, the flag comes first so that LoadMediumBanner does not hide the view it
    // creates.
    rectShown = true;
    if (!MediumBanner) LoadMediumBanner();
    if (MediumBanner) MediumBanner->Show();
}

void AdmobAdsManager::HideRect() {
    AdCallLog::Record("HideRect");
    if (!MediumBanner) return;
    MediumBanner->Hide();
    if (rectShown) Log::Info(kLog, "rect banner hidden");
    rectShown = false;
}

void AdmobAdsManager::ShowInterstitial() {
    AdCallLog::Record("ShowInterstitial");
    if (!displayAds || !interstitial) return;
    // With no ad ready, this call only starts a load and shows nothing; the caller has to ask
    // again later.
    if (interstitial->IsLoaded())
        interstitial->Show();
    else
        LoadInterstitial();
}

void AdmobAdsManager::showRewardedAd() {
    AdCallLog::Record("showRewardedAd");
    if (!displayAds) return;
    // Nobody watches a video they did not ask for.
    if (!PlayerPressedNow()) {
        Log::Info(kLog, "rewarded ad not started: only the player's own press starts one");
        return;
    }
    // In test mode with a network, a countdown stands in for the real ad; offline, the call goes
    // on to the real object. While one countdown runs, givingReward turns away further presses, so
    // they cannot start a second payout.
    if (enableTestAds && Device::networkReachable()) {
        if (!givingReward) StartRoutine(ShowTestingRewardedTestAd());
        return;
    }
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->IsLoaded())
        rewardBasedVideo->Show();
    else
        LoadRewardedVideo();
}

// The test countdown opens no ad in the network, so it is known only by its own flag; a real ad is
// known by the kind the network reports as open.
bool AdmobAdsManager::rewardedOnScreen() const {
    return givingReward || sdk::AdNetwork::openKind() == "rewarded";
}

bool AdmobAdsManager::IsInterstitialAdReady() {
    AdCallLog::Record("IsInterstitialAdReady");
    return interstitial && interstitial->IsLoaded();
}

bool AdmobAdsManager::IsRewardedAdReady() {
    AdCallLog::Record("IsRewardedAdReady");
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobAdsManager::LoadInterstitial() {
    AdCallLog::Record("LoadInterstitial");
    // A loaded ad is kept rather than fetched again, and a request under way is not repeated.
    // NoInventory does not block, so after a failure the next call tries again; there is no timed
    // retry here.
    if (!displayAds || !isAdmobInitialized || !interstitial || interstitial->IsLoaded() ||
        iAdStatus == AdLoadingStatus::Loading || !Constants::AdsAllowed() ||
        !Device::networkReachable())
        return;
    interstitial->LoadAd(NewRequest());
    // The answer passes through the main-loop queue, so Loaded or NoInventory lands after this
    // line and is not overwritten by it.
    iAdStatus = AdLoadingStatus::Loading;
    Log::Info(kLog, "interstitial banner loaded");
}

void AdmobAdsManager::LoadRewardedVideo() {
    AdCallLog::Record("LoadRewardedVideo");
    if (!displayAds || !isAdmobInitialized || !rewardBasedVideo || rewardBasedVideo->IsLoaded() ||
        rAdStatus == AdLoadingStatus::Loading || !Constants::AdsAllowed() ||
        !Device::networkReachable())
        return;
    rewardBasedVideo->LoadAd(NewRequest());
    rAdStatus = AdLoadingStatus::Loading;
    // Written when the request goes out; whether an ad really came is known only from OnAdLoaded.
    Log::Info(kLog, "rewarded video banner loaded");
}

void AdmobAdsManager::LoadSmallBanner() {
    AdCallLog::Record("LoadSmallBanner");
    // Unlike the full-screen ads, a banner already loaded is no obstacle: a call that passes these
    // tests throws it away and requests a fresh one.
    if (!displayAds || sbAdStatus == AdLoadingStatus::Loading || !Constants::AdsAllowed() ||
        !Device::networkReachable())
        return;
    const bool keepShown = bannerShown;
    // The old view goes, or its drawing would stay on screen with nobody to hide it.
    if (SmallBanner) SmallBanner->Destroy();
    SmallBanner = sdk::BannerView::Create(ADMOB_ID.ADMOB_BANNER_AD_ID, AdSize::Banner, bannerPos);
    // Each view has a new id, so the handlers are bound again, before LoadAd, and late answers for
    // the old view no longer count.
    BindSmallBannerEvents();
    SmallBanner->LoadAd(NewRequest());
    // With showBannerFromStart off and no earlier showBanner, the banner loads out of sight and
    // waits for showBanner.
    if (!showBannerFromStart && !keepShown) SmallBanner->Hide();
    sbAdStatus = AdLoadingStatus::Loading;
    bannerRequested = true;
    Log::Info(kLog, "small banner loaded");
}

void AdmobAdsManager::LoadMediumBanner() {
    AdCallLog::Record("LoadMediumBanner");
    if (!displayAds || mbAdStatus == AdLoadingStatus::Loading || !Constants::AdsAllowed() ||
        !Device::networkReachable())
        return;
    const bool keepShown = rectShown;
    if (MediumBanner) MediumBanner->Destroy();
    MediumBanner = sdk::BannerView::Create(ADMOB_ID.ADMOB_BIG_BANNER_AD_ID, AdSize::MediumRectangle,
                                           rectBannerPos);
    BindMediumBannerEvents();
    MediumBanner->LoadAd(NewRequest());
    // The rectangle has no option to show from the start: it stays hidden unless showRect had
    // already asked for it.
    if (!keepShown) MediumBanner->Hide();
    // No handler moves this status on, so it stays at Loading, and that is what turns away later
    // calls and keeps the rectangle to one request.
    mbAdStatus = AdLoadingStatus::Loading;
    rectRequested = true;
    Log::Info(kLog, "medium banner loaded");
}

void AdmobAdsManager::LoadVideo() { AdCallLog::Record("LoadVideo"); }
void AdmobAdsManager::ShowVideo() { AdCallLog::Record("ShowVideo"); }

// Clones the template if one is set and otherwise builds a plain screen from the house widgets.
// Either way the screen outlives a scene change, and the caller has to destroy it.
engine::GameObject* AdmobAdsManager::SpawnDummyScreen() {
    if (engine::GameObject* t = DummyRewardedAd.get()) {
        engine::GameObject* copy = engine::Runtime::Current()->Clone(t, nullptr, nullptr);
        engine::DontDestroyOnLoad(copy);
        return copy;
    }
    using namespace sdk::house;
    engine::GameObject* root = engine::CreateGameObject("DummyRewardedAd");
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 1001;
    canvas->expand = true;
    Fill(Stretched(root, "Backdrop", {0, 0}, {1, 1}), engine::Color(0.05f, 0.05f, 0.08f, 0.94f), "",
         true);
    // ShowTestingRewardedTestAd finds the label by this name, so the two must change together, and
    // a template needs a child of the same name to show the countdown.
    Label(Stretched(root, "rewardRemainingTime", {0.1f, 0.3f}, {0.9f, 0.7f}), "", 64,
          engine::ui::TextAnchor::MiddleCenter, true);
    engine::DontDestroyOnLoad(root);
    return root;
}

engine::Routine AdmobAdsManager::ShowTestingRewardedTestAd() {
    // The countdown waits in game time, so in a paused game with time scale 0 it would never
    // finish.
    engine::Time::SetTimeScale(1.0f);
    givingReward = true;
    // Screen and label are held as Ref and read again after each wait, because either may be
    // destroyed while the routine is suspended.
    engine::Ref<engine::GameObject> screen = SpawnDummyScreen();
    engine::Ref<engine::ui::Text> text;
    if (engine::GameObject* go = engine::GameObject::Find("rewardRemainingTime"))
        text = go->GetComponent<engine::ui::Text>();
    // Shows 2, 1 and 0 for a second each, so the reward comes after three seconds, not two.
    for (int left = 2; left >= 0; --left) {
        if (auto* t = text.get())
            t->text = "Dummy Rewarded Ad \nReward will be given in " + std::to_string(left);
        co_await engine::WaitForSeconds{1.0};
    }
    if (engine::GameObject* go = screen.get()) engine::Destroy(go);
    // Paid while givingReward is still set, so rewardedOnScreen stays true until the reward has
    // been handed over.
    giveReward();
    givingReward = false;
}

void AdmobAdsManager::giveReward() {
    AdCallLog::Record("giveReward");
    ++rewardsGiven;
    // FreeCash tells who asked for the ad. When set, it is cleared so that the next reward goes to
    // the level again, and the coins are stored before the menu is told to show them; otherwise
    // the level manager doubles its coins.
    if (MenuSession::FreeCash) {
        MenuSession::FreeCash = false;
        PlayerPrefs::AddInt(PrefKeys::Coins, kFreeCash);
        CallFirst("MainMenuUpdated", "ShowCoins");
    } else {
        CallFirst("LevelManagerUpdated", "DoubleTheCoins");
    }
    Log::Info(kLog, "give reward to user after watching Ad");
}

ENGINE_REFLECT(AdmobAdsManager, MediationHandler) {
    r.field("displayAds", &AdmobAdsManager::displayAds)
        .field("enableTestAds", &AdmobAdsManager::enableTestAds)
        .field("showBannerFromStart", &AdmobAdsManager::showBannerFromStart)
        .field("AndroidAdmob_ID", &AdmobAdsManager::AndroidAdmob_ID)
        .field("TestAdmob_ID", &AdmobAdsManager::TestAdmob_ID)
        .field("bannerPos", &AdmobAdsManager::bannerPos)
        .field("rectBannerPos", &AdmobAdsManager::rectBannerPos)
        .field("DummyRewardedAd", &AdmobAdsManager::DummyRewardedAd)
        .field("ADMOB_ID", &AdmobAdsManager::ADMOB_ID)
        .field("isBannerLoaded", &AdmobAdsManager::isBannerLoaded)
        .field("givingReward", &AdmobAdsManager::givingReward)
        .field("bannerRequested", &AdmobAdsManager::bannerRequested)
        .field("bannerShown", &AdmobAdsManager::bannerShown)
        .field("rectRequested", &AdmobAdsManager::rectRequested)
        .field("rectShown", &AdmobAdsManager::rectShown)
        .field("rewardsGiven", &AdmobAdsManager::rewardsGiven);
    r.staticField("Instance", &AdmobAdsManager::Instance)
        .staticField("isAdmobInitialized", &AdmobAdsManager::isAdmobInitialized);
    // These strings let an operation be called by name, the way CallFirst reaches other
    // components, so renaming one breaks such callers without a compile error.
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
