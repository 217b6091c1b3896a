#include <gtest/gtest.h>

#include "engine/console/ConsoleExpr.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Constants.h"
#include "game/core/MenuSession.h"
#include "game/services/AdCallLog.h"
#include "game/services/AdmobAdsManager.h"
#include "sdk/ads/AdNetwork.h"
#include "tests/support/EngineTest.h"

using game::AdCallLog;
using game::AdmobAdsManager;

class AdmobAdsManagerTest : public EngineTest {
protected:
    AdmobAdsManager* Spawn(const char* name = "Ads") {
        auto* go = Make(name);
        auto* ads = go->AddComponent<AdmobAdsManager>();
        Frames(1);
        return ads;
    }
};

TEST_F(AdmobAdsManagerTest, RegistersItselfSurvivesLoadsAndASecondCopyRemovesItself) {
    Load({{"objects", nlohmann::json::array()}});
    AdmobAdsManager* first = Spawn("First");
    EXPECT_EQ(AdmobAdsManager::Instance.get(), first);
    AdmobAdsManager* second = Spawn("Second");
    (void)second;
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

TEST_F(AdmobAdsManagerTest, NoAdIsEverReadySoShowsOnlyRequest) {
    AdmobAdsManager* ads = Spawn();
    int before = sdk::AdNetwork::requests(sdk::AdKind::Interstitial);
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->IsInterstitialAdReady());
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_EQ(sdk::AdNetwork::requests(sdk::AdKind::Interstitial), before + 1);
    // Hiding banners that never existed does nothing.
    ads->HideBanner();
    ads->HideRect();
    EXPECT_FALSE(ads->bannerShown);
    EXPECT_FALSE(ads->rectShown);
}

TEST_F(AdmobAdsManagerTest, AdsSwitchedOffRemotelyRequestNothing) {
    game::Constants::adsRemoteConfigStatus = "0";
    AdmobAdsManager* ads = Spawn();
    ads->ShowInterstitial();
    ads->showBanner();
    EXPECT_EQ(sdk::AdNetwork::requests(sdk::AdKind::Interstitial), 0);
    EXPECT_EQ(sdk::AdNetwork::requests(sdk::AdKind::SmallBanner), 0);
    rt->Restart();
    EXPECT_EQ(game::Constants::adsRemoteConfigStatus, "1");
}

TEST_F(AdmobAdsManagerTest, FreeCashRewardPaysExactlyOnceAndClearsTheFlag) {
    AdmobAdsManager* ads = Spawn();
    game::MenuSession::FreeCash = true;
    engine::PlayerPrefs::SetInt("Coins", 50);
    ads->giveReward();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 150);
    EXPECT_FALSE(game::MenuSession::FreeCash);
    // Without the flag the reward is the level's double coins, not free cash.
    ads->giveReward();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 150);
}
