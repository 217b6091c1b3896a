#include <gtest/gtest.h>

#include <thread>

#include "engine/console/ConsoleExpr.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/MenuSession.h"
#include "game/gameplay/LevelManagerUpdated.h"
#include "game/services/AdCallLog.h"
#include "game/services/AdmobAdsManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "tests/support/EngineTest.h"

using game::AdCallLog;
using game::AdLoadingStatus;
using game::AdmobAdsManager;
using sdk::AdKind;
using sdk::AdNetwork;
using S = AdLoadingStatus;

namespace {

class AdmobAdsManagerTest : public EngineTest {
protected:
    AdmobAdsManagerTest() { engine::Device::OverrideMemory(2048); }

    AdmobAdsManager* Spawn(const char* name = "Ads") {
        auto* go = Make(name);
        auto* ads = go->AddComponent<AdmobAdsManager>();
        Frames(1);
        return ads;
    }
    // The service on a network of the given kind, answering after half a second.
    AdmobAdsManager* SpawnOn(AdNetwork::Mode mode, bool initCompletes = true) {
        AdNetwork::Config c;
        c.mode = mode;
        c.initCompletes = initCompletes;
        AdNetwork::Use(c);
        return Spawn();
    }
    static int Requests(AdKind k) { return AdNetwork::requests(k); }
    static int AllRequests() {
        return Requests(AdKind::Interstitial) + Requests(AdKind::Rewarded) +
               Requests(AdKind::SmallBanner) + Requests(AdKind::MediumBanner);
    }
    void Key(const std::string& key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
    // A call made while the player presses Enter, as a button press on a HUD control is.
    void OnPress(const std::function<void()>& call) {
        engine::Input::InjectKey("return", true);
        Frames(1);
        call();
        engine::Input::InjectKey("return", false);
        Frames(1);
    }
    // Fires an ad object's event from another thread, as a network would, and lets the main
    // loop take it.
    void FromNetworkThread(const std::function<void()>& fire) {
        std::thread t(fire);
        t.join();
        Frames(2);
    }
};

TEST_F(AdmobAdsManagerTest, RegistersItselfSurvivesLoadsAndASecondCopyRemovesItself) {
    Load({{"objects", nlohmann::json::array()}});
    AdmobAdsManager* first = Spawn("First");
    EXPECT_EQ(AdmobAdsManager::Instance.get(), first);
    Spawn("Second");
    Frames(1);
    EXPECT_EQ(AdmobAdsManager::Instance.get(), first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AdmobAdsManager>().size(), 1u);
    Load({{"objects", nlohmann::json::array()}}, "Other");
    Frames(1);
    EXPECT_EQ(AdmobAdsManager::Instance.get(), first) << "the service survives a scene load";
}

TEST_F(AdmobAdsManagerTest, EveryOperationIsCallableByNameAndRecorded) {
    AdmobAdsManager* ads = Spawn();
    const char* ops[] = {"showBanner",
                         "HideBanner",
                         "showRect",
                         "HideRect",
                         "ShowInterstitial",
                         "showRewardedAd",
                         "IsInterstitialAdReady",
                         "IsRewardedAdReady",
                         "LoadInterstitial",
                         "LoadRewardedVideo",
                         "LoadSmallBanner",
                         "LoadMediumBanner",
                         "LoadVideo",
                         "ShowVideo",
                         "giveReward"};
    engine::ConsoleExpr e;
    for (const char* op : ops) {
        int before = AdCallLog::Count(op);
        std::string err;
        ASSERT_TRUE(rt->CallOp(ads, op, {}, &err)) << op << ": " << err;
        EXPECT_EQ(AdCallLog::Count(op), before + 1) << op;
        EXPECT_EQ(e.Evaluate(std::string("ads.count(\"") + op + "\")"), before + 1) << op;
    }
    rt->Restart();
    EXPECT_EQ(AdCallLog::Count("showBanner"), 0);
}

// Online: the network reports ready, the video network gets its consent, one ad of each kind
// is requested and the two full-screen kinds end up ready.
TEST_F(AdmobAdsManagerTest, StartsTheNetworkAndKeepsOneAdOfEachKindReady) {
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::House);
    EXPECT_FALSE(AdmobAdsManager::isAdmobInitialized);
    Seconds(1.0);
    EXPECT_TRUE(AdmobAdsManager::isAdmobInitialized);
    EXPECT_EQ(sdk::AdSdk::consent(sdk::AdSdk::kVideoAdapterClass, "gdpr.consent"), 1);
    EXPECT_EQ(sdk::AdSdk::consent(sdk::AdSdk::kVideoAdapterClass, "privacy.consent"), 1);
    EXPECT_EQ(sdk::AdSdk::consent(sdk::AdSdk::kHouseAdapterClass, "gdpr.consent"), -1);
    for (AdKind k :
         {AdKind::Interstitial, AdKind::Rewarded, AdKind::SmallBanner, AdKind::MediumBanner})
        EXPECT_EQ(Requests(k), 1) << sdk::AdKindName(k);
    EXPECT_TRUE(ads->IsInterstitialAdReady());
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::Loaded);
    EXPECT_EQ(AdmobAdsManager::rAdStatus, S::Loaded);
    EXPECT_EQ(AdmobAdsManager::sbAdStatus, S::Loaded);
    EXPECT_EQ(AdmobAdsManager::mbAdStatus, S::Loading) << "the rectangle's answers change no state";
    EXPECT_TRUE(ads->isBannerLoaded);
    EXPECT_EQ(ads->ADMOB_ID.ADMOB_BANNER_AD_ID, game::AdmobId::Release().ADMOB_BANNER_AD_ID);
    EXPECT_EQ(sdk::AdNetwork::visibleBanners(), 0) << "a loaded banner stays hidden until shown";
}

TEST_F(AdmobAdsManagerTest, FirstStartOfflineLoadsNothingUntilTheNetworkCheckFindsOne) {
    engine::Device::OverrideNetwork(false);
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::House);
    Seconds(5);
    EXPECT_TRUE(AdmobAdsManager::isAdmobInitialized);
    // No request has gone out: the small banner is the placeholder, which holds no ad.
    ads->showBanner();
    Frames(1);
    ASSERT_TRUE(ads->SmallBanner);
    EXPECT_FALSE(ads->SmallBanner->IsLoaded());
    EXPECT_EQ(ads->SmallBanner->size(), sdk::AdSize::SmartBanner);
    EXPECT_EQ(sdk::AdNetwork::visibleBanners(), 0);
    Seconds(9.5);  // the first check, at 10 s, finds no network
    EXPECT_EQ(AllRequests(), 0);
    engine::Device::OverrideNetwork(true);
    Seconds(5.3);
    EXPECT_EQ(AllRequests(), 0) << "nothing until the next check";
    Seconds(0.9);  // the second check, at 20 s, and its answers
    for (AdKind k :
         {AdKind::Interstitial, AdKind::Rewarded, AdKind::SmallBanner, AdKind::MediumBanner})
        EXPECT_EQ(Requests(k), 1) << sdk::AdKindName(k);
    EXPECT_EQ(sdk::AdNetwork::visibleBanners(), 1) << "the banner asked for shows once it loads";
    // The watch has ended: a later loss and return of the network requests nothing more.
    engine::Device::OverrideNetwork(false);
    Seconds(11);
    engine::Device::OverrideNetwork(true);
    Seconds(11);
    EXPECT_EQ(AllRequests(), 4);
}

TEST_F(AdmobAdsManagerTest, AnInterstitialClosedIsReplacedAndRequestedAtOnce) {
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::House);
    Seconds(1);
    auto first = ads->interstitial;
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_EQ(AdNetwork::openKind(), "interstitial");
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::NotLoaded) << "opening uses it up";
    Seconds(3.1);
    Key("escape");
    Frames(1);
    EXPECT_EQ(AdNetwork::openKind(), "");
    ASSERT_TRUE(ads->interstitial);
    EXPECT_NE(ads->interstitial.get(), first.get());
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::Loading);
    EXPECT_EQ(Requests(AdKind::Interstitial), 2);
    Seconds(0.6);
    EXPECT_TRUE(ads->IsInterstitialAdReady());
}

TEST_F(AdmobAdsManagerTest, ShowsWithNothingReadyOnlyRequestAndReturn) {
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::None);
    // Hiding banners that never existed does nothing.
    ads->HideBanner();
    ads->HideRect();
    EXPECT_FALSE(ads->SmallBanner);
    EXPECT_FALSE(ads->MediumBanner);
    Seconds(1);
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::NoInventory);
    EXPECT_EQ(AdmobAdsManager::rAdStatus, S::NoInventory);
    ads->ShowInterstitial();
    OnPress([&] { ads->showRewardedAd(); });
    EXPECT_FALSE(AdNetwork::fullScreenOpen());
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::Loading)
        << "a failed kind is asked for again by a show";
    EXPECT_EQ(Requests(AdKind::Interstitial), 2);
    EXPECT_EQ(Requests(AdKind::Rewarded), 2);
    EXPECT_EQ(ads->rewardsGiven, 0);
}

TEST_F(AdmobAdsManagerTest, TwoShowRectInARowShowTheSameRectangleWithOneRequest) {
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::House);
    Seconds(1);
    auto rect = ads->MediumBanner;
    ads->showRect();
    ads->showRect();
    Frames(1);
    // The rectangle is asked for once per run: later loads find it on its way and do nothing.
    ads->LoadMediumBanner();
    ads->LoadMediumBanner();
    EXPECT_EQ(ads->MediumBanner, rect);
    EXPECT_EQ(Requests(AdKind::MediumBanner), 1);
    EXPECT_TRUE(rect->visible());
    ads->HideRect();
    Frames(1);
    EXPECT_EQ(sdk::AdNetwork::visibleBanners(), 0);
}

TEST_F(AdmobAdsManagerTest, TestModeRewardedCountsDownAndRewardsOnceAfterThreeSeconds) {
    Load({{"objects",
           {{{"name", "Ads"},
             {"components", {{{"type", "AdmobAdsManager"}, {"enableTestAds", true}}}}}}}});
    auto* ads = AdmobAdsManager::Instance.get();
    ASSERT_TRUE(ads);
    Frames(1);
    EXPECT_EQ(ads->ADMOB_ID.ADMOB_REWARDED_AD_ID, game::AdmobId::Test().ADMOB_REWARDED_AD_ID);
    game::MenuSession::FreeCash = true;
    engine::PlayerPrefs::SetInt("Coins", 40);
    engine::Time::SetTimeScale(0.0f);
    OnPress([&] { ads->showRewardedAd(); });
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    auto text = [] {
        auto* go = engine::GameObject::Find("rewardRemainingTime");
        return go ? go->GetComponent<engine::ui::Text>()->text : std::string("(no screen)");
    };
    EXPECT_EQ(text(), "Dummy Rewarded Ad \nReward will be given in 2");
    Seconds(1.0);
    EXPECT_EQ(text(), "Dummy Rewarded Ad \nReward will be given in 1");
    OnPress([&] { ads->showRewardedAd(); });  // ignored while it runs
    Seconds(1.0);
    EXPECT_EQ(text(), "Dummy Rewarded Ad \nReward will be given in 0");
    Seconds(0.85);
    EXPECT_EQ(ads->rewardsGiven, 0);
    Seconds(0.2);
    EXPECT_EQ(ads->rewardsGiven, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 140);
    EXPECT_FALSE(ads->givingReward);
    Frames(1);
    EXPECT_EQ(text(), "(no screen)");
    Seconds(4);
    EXPECT_EQ(ads->rewardsGiven, 1);
}

TEST_F(AdmobAdsManagerTest, GiveRewardPaysFreeCashExactlyOnceAndOtherwiseDoublesTheLevelsCoins) {
    AdmobAdsManager* ads = Spawn();
    game::MenuSession::FreeCash = true;
    engine::PlayerPrefs::SetInt("Coins", 50);
    ads->giveReward();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 150);
    EXPECT_FALSE(game::MenuSession::FreeCash);
    // Without the flag the reward is the level's double coins, not free cash: nothing without
    // a level, the level's amount once with one.
    ads->giveReward();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 150);
    Make("Level")->AddComponent<game::LevelManagerUpdated>();
    Frames(1);
    game::MenuSession::LevelNum = 4;
    ads->giveReward();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 650);
    EXPECT_FALSE(game::MenuSession::FreeCash);
}

// Only the player starts a video; watched to the end it pays once, then the next is loaded.
TEST_F(AdmobAdsManagerTest, RewardedAdStartsOnlyOnThePlayersPressAndPaysOnce) {
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::House);
    Seconds(1);
    game::MenuSession::FreeCash = true;
    ads->showRewardedAd();
    Frames(1);
    EXPECT_FALSE(AdNetwork::fullScreenOpen()) << "no video without a press";
    OnPress([&] { ads->showRewardedAd(); });
    EXPECT_EQ(AdNetwork::openKind(), "rewarded");
    Seconds(4.5);
    Key("escape");
    EXPECT_EQ(AdNetwork::openKind(), "rewarded") << "no close before the reward";
    Seconds(0.6);
    EXPECT_EQ(ads->rewardsGiven, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 100);
    Key("escape");
    Frames(1);
    EXPECT_FALSE(AdNetwork::fullScreenOpen());
    EXPECT_EQ(ads->rewardsGiven, 1);
    EXPECT_EQ(AdmobAdsManager::rAdStatus, S::Loading);
    EXPECT_EQ(Requests(AdKind::Rewarded), 2);
}

// Answers that arrive late, twice, or without what should come first change nothing and
// never pay twice.
TEST_F(AdmobAdsManagerTest, LateDoubledAndOutOfOrderCallbacksAreHarmless) {
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::None);
    Seconds(1);
    auto oldInterstitial = ads->interstitial;
    auto oldRewarded = ads->rewardBasedVideo;
    // A close without an open: the objects are replaced and asked for again, nothing is paid.
    // The answers that were already on their way for the old objects, and a second close,
    // arrive after the replacement and change nothing.
    FromNetworkThread([&] {
        oldInterstitial->OnAdClosed.Fire();
        oldRewarded->OnAdClosed.Fire();
        oldInterstitial->OnAdLoaded.Fire();
        oldRewarded->OnAdLoaded.Fire();
        oldInterstitial->OnAdClosed.Fire();
    });
    EXPECT_NE(ads->interstitial, oldInterstitial);
    EXPECT_NE(ads->rewardBasedVideo, oldRewarded);
    EXPECT_FALSE(ads->interstitial->destroyed());
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::Loading);
    EXPECT_EQ(AdmobAdsManager::rAdStatus, S::Loading);
    EXPECT_EQ(Requests(AdKind::Interstitial), 2);
    EXPECT_EQ(ads->rewardsGiven, 0);
    Seconds(1);
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::NoInventory);
    // A reward reported twice for one ad pays once, even after that ad was replaced.
    auto current = ads->rewardBasedVideo;
    FromNetworkThread([&] {
        current->OnUserEarnedReward.Fire({});
        current->OnUserEarnedReward.Fire({});
        current->OnAdClosed.Fire();
        current->OnUserEarnedReward.Fire({});
    });
    EXPECT_EQ(ads->rewardsGiven, 1);
}

TEST_F(AdmobAdsManagerTest, AnInitialisationThatNeverCompletesLeavesEveryCallHarmless) {
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::House, false);
    Seconds(12);
    ads->ShowInterstitial();
    OnPress([&] { ads->showRewardedAd(); });
    ads->HideRect();
    ads->showBanner();
    Seconds(1);
    EXPECT_FALSE(AdmobAdsManager::isAdmobInitialized);
    EXPECT_FALSE(AdNetwork::fullScreenOpen());
    EXPECT_EQ(Requests(AdKind::Interstitial), 0);
    EXPECT_EQ(Requests(AdKind::Rewarded), 0);
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::NotLoaded);
    // Banners need no initialised network: the one asked for shows.
    EXPECT_EQ(sdk::AdNetwork::visibleBanners(), 1);
}

TEST_F(AdmobAdsManagerTest, ANetworkLostMidLoadFailsTheLoadAndTheNextShowAsksAgain) {
    AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::House);
    Seconds(0.4);  // initialised at 0.25 s; the loads are out
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::Loading);
    engine::Device::OverrideNetwork(false);
    Seconds(1);
    EXPECT_EQ(AdmobAdsManager::iAdStatus, S::NoInventory);
    EXPECT_EQ(AdmobAdsManager::rAdStatus, S::NoInventory);
    EXPECT_FALSE(ads->IsInterstitialAdReady());
    ads->ShowInterstitial();
    EXPECT_EQ(Requests(AdKind::Interstitial), 1) << "no request without a network";
    engine::Device::OverrideNetwork(true);
    ads->ShowInterstitial();
    Seconds(0.6);
    EXPECT_EQ(Requests(AdKind::Interstitial), 2);
    EXPECT_TRUE(ads->IsInterstitialAdReady());
}

// Ads switched off remotely, or a small device: nothing is ever requested or shown.
TEST_F(AdmobAdsManagerTest, AdsSwitchedOffRequestNothing) {
    struct Row {
        const char* why;
        const char* remote;
        int ramMB;
    };
    for (const Row& row : {Row{"remote switch", "0", 2048}, Row{"1 GB device", "1", 1024}}) {
        SCOPED_TRACE(row.why);
        rt->Restart();
        game::Constants::adsRemoteConfigStatus = row.remote;
        engine::Device::OverrideMemory(row.ramMB);
        AdmobAdsManager* ads = SpawnOn(AdNetwork::Mode::House);
        Seconds(11);
        ads->ShowInterstitial();
        ads->showBanner();
        ads->showRect();
        OnPress([&] { ads->showRewardedAd(); });
        Seconds(1);
        EXPECT_EQ(AllRequests(), 0);
        EXPECT_FALSE(AdNetwork::fullScreenOpen());
        EXPECT_EQ(sdk::AdNetwork::visibleBanners(), 0);
    }
    rt->Restart();
    EXPECT_EQ(game::Constants::adsRemoteConfigStatus, "1");
}

}  // namespace
