#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "game/services/AdmobAdsManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdThread.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MainLoopExecutor.h"
#include "sdk/ads/RewardedAd.h"
#include "tests/support/EngineTest.h"

// The network's thread runs free beside a game loop that keeps creating, loading, destroying,
// showing and closing ads. Built with the tsan preset this is the race check of the hand-over;
// in every build it checks that no answer is lost or delivered twice on the way to the main loop.
class AdThreadStress : public EngineTest {};

TEST_F(AdThreadStress, ThousandsOfCallbacksAgainstARunningGameLoop) {
    engine::Device::OverrideMemory(2048);
    sdk::AdNetwork::Config c;
    c.mode = sdk::AdNetwork::Mode::Flaky;
    c.flakyFillRate = 0.7;
    c.fillSeconds = 0.0;
    c.initSeconds = 0.0;
    c.lockstep = false;
    c.interstitialCloseSeconds = 0.0;
    c.rewardedSeconds = 0.05;
    sdk::AdNetwork::Use(c);
    auto* ads = Make("Ads")->AddComponent<game::AdmobAdsManager>();
    Frames(1);

    std::atomic<int> answered{0};
    int handedOver = 0;  // only ever touched on the main loop
    std::vector<std::shared_ptr<sdk::AdObject>> live;
    auto watch = [&](const std::shared_ptr<sdk::AdObject>& ad) {
        auto toMain = [&] {
            ++answered;
            sdk::MainLoopExecutor::ExecuteInUpdate([&] { ++handedOver; });
        };
        ad->OnAdLoaded += toMain;
        ad->OnAdFailedToLoad += [toMain](const sdk::AdError&) { toMain(); };
    };
    const uint64_t ranBefore = sdk::AdNetwork::thread()->ran();
    for (int frame = 0; frame < 600; ++frame) {
        for (int i = 0; i < 8; ++i) {
            std::shared_ptr<sdk::AdObject> ad;
            switch (i % 3) {
                case 0:
                    ad = sdk::InterstitialAd::Create("stress/i");
                    break;
                case 1:
                    ad = sdk::RewardedAd::Create("stress/r");
                    break;
                default:
                    ad = sdk::BannerView::Create("stress/b", sdk::AdSize::Banner,
                                                 sdk::AdPosition::Bottom);
            }
            watch(ad);
            ad->LoadAd({});
            live.push_back(ad);
        }
        if (frame % 4 == 0 && !live.empty()) {
            // Replaced while its answer may be on the way.
            live.front()->Destroy();
            live.erase(live.begin());
        }
        if (live.size() > 64) live.erase(live.begin(), live.begin() + 32);
        // The service cycles its own ads at the same time: show, close, reload.
        if (frame % 20 == 5) ads->ShowInterstitial();
        if (frame % 20 == 6) engine::Input::InjectKey("escape", true);
        if (frame % 20 == 7) engine::Input::InjectKey("escape", false);
        Frames(1);
    }
    // Let the thread catch up, then count.
    c.lockstep = true;
    sdk::AdNetwork::Use(c);
    Frames(3);
    EXPECT_GT(sdk::AdNetwork::thread()->ran() - ranBefore, 3000u);
    EXPECT_GT(answered.load(), 3000);
    EXPECT_EQ(handedOver, answered.load()) << "every answer reached the main loop exactly once";
    EXPECT_GT(sdk::AdNetwork::requests(sdk::AdKind::Interstitial), 1600)
        << "the service's own reloads ran too";
    EXPECT_EQ(ads->rewardsGiven, 0);
}
