/*
 * Runs ad objects against a simulated ad network and checks what they report as frames are stepped
 * by hand. The usual path is to install a config with AdNetwork::Use, create an ad, hook a Heard
 * to it, load, and let simulated time pass before looking. Many waits end just before or just
 * after a configured delay, so a change in timing shows up as a failed check. The interstitial
 * test also injects keys, pad buttons and touches to see whether the ad or the game behind it
 * hears them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "tests/support/EngineTest.h"

using sdk::AdNetwork;

namespace {

// What an ad object heard, and on which thread.
struct Heard {
    // Atomic because the network's thread writes these while the test thread reads them.
    std::atomic<int> loaded{0}, failed{0}, opening{0}, closed{0}, earned{0}, failedToShow{0};
    // Stays -1 until a load fails, so the rows that fill expect -1.
    std::atomic<int> lastError{-1};
    std::atomic<bool> onMain{false};
    // Taken when the object is built, so a Heard has to be constructed on the test's own thread
    // for onMain to mean anything.
    std::thread::id main = std::this_thread::get_id();

    void Watch(sdk::AdObject& ad) {
        auto note = [this] {
            if (std::this_thread::get_id() == main) onMain = true;
        };
        // The thread is noted before the count goes up, so a test that sees the count also sees
        // the right onMain.
        ad.OnAdLoaded += [this, note] { note(), ++loaded; };
        ad.OnAdFailedToLoad +=
            [this, note](const sdk::AdError& e) { note(), ++failed, lastError = e.code; };
        ad.OnAdOpening += [this, note] { note(), ++opening; };
        ad.OnAdClosed += [this, note] { note(), ++closed; };
    }
    void Watch(sdk::RewardedAd& ad) {
        // The cast picks the base overload; without it this method would call itself without end.
        Watch(static_cast<sdk::AdObject&>(ad));
        ad.OnUserEarnedReward += [this](const sdk::Reward&) { ++earned; };
        ad.OnAdFailedToShow += [this](const sdk::AdError&) { ++failedToShow; };
    }
};

// Game code behind the ad: counts every key, button and click it hears.
struct Listener : engine::Behaviour {
    int heard = 0;
    void Update() override {
        using engine::Input;
        // Each key counts by itself, while pad buttons, mouse and touches together add at most one
        // a frame. The tests only compare the total with zero, so the exact number does not
        // matter.
        for (const char* k : {"escape", "return", "space", "backspace"})
            if (Input::GetKeyDown(k)) ++heard;
        if (Input::GetButtonDown("Cancel") || Input::GetButtonDown("Submit") ||
            Input::GetMouseButtonDown(0) || Input::touchCount() > 0)
            ++heard;
    }
};

class AdNetworkTest : public EngineTest {
protected:
    AdNetwork::Config House() {
        AdNetwork::Config c;
        c.mode = AdNetwork::Mode::House;
        return c;
    }
    // Holds the key for one frame and leaves it up for another, so that a second Press of the same
    // key is a new key-down.
    void Press(const std::string& key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
};

// Whether a load fills, and when, for each network and connection.
TEST_F(AdNetworkTest, EachNetworkAnswersALoadAsItSays) {
    struct Row {
        const char* name;
        AdNetwork::Mode mode;
        bool online;
        double answerAfter;  // seconds
        bool fills;
        int error;
    };
    const Row rows[] = {
        {"house fills after its delay", AdNetwork::Mode::House, true, 0.5, true, -1},
        {"none never fills", AdNetwork::Mode::None, true, 0.5, false, sdk::AdError::kNoFill},
        {"slow fills after its seconds", AdNetwork::Mode::Slow, true, 3.0, true, -1},
        {"offline fails at once", AdNetwork::Mode::House, false, 0.1, false,
         sdk::AdError::kNetwork},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The request count at the end of the loop must be 1 for every row, so nothing may carry
        // over from the row before.
        rt->Restart();
        engine::Device::OverrideNetwork(row.online);
        AdNetwork::Config c = House();
        c.mode = row.mode;
        c.slowSeconds = 3.0;
        AdNetwork::Use(c);
        auto ad = sdk::InterstitialAd::Create("unit");
        Heard heard;
        heard.Watch(*ad);
        ad->LoadAd({});
        // The two waits bracket the answer. For 0.5 s, 27 frames pass in silence and 6 more
        // follow, so the answer has to come after frame 27 and by frame 33.
        Seconds(row.answerAfter - 0.05);
        EXPECT_EQ(heard.loaded + heard.failed, 0) << "no answer before its time";
        Seconds(0.1);
        EXPECT_EQ(heard.loaded.load(), row.fills ? 1 : 0);
        EXPECT_EQ(heard.failed.load(), row.fills ? 0 : 1);
        EXPECT_EQ(heard.lastError.load(), row.error);
        EXPECT_EQ(ad->IsLoaded(), row.fills);
        EXPECT_FALSE(heard.onMain) << "callbacks come on the network's thread";
        // A request counts whether or not it fills: the no-fill and offline rows expect 1 as well.
        EXPECT_EQ(AdNetwork::requests(sdk::AdKind::Interstitial), 1);
    }
}

// The same seed plays the same fills; another seed plays others; both fill some and miss some.
TEST_F(AdNetworkTest, FlakyFillsAtRandomFromItsSeed) {
    // Plays 24 loads from a fresh start and writes one character for each, '1' for a fill and '0'
    // for a miss. Restarting and installing the seed again is what makes two runs comparable.
    auto draws = [&](uint64_t seed) {
        rt->Restart();
        AdNetwork::Config c = House();
        c.mode = AdNetwork::Mode::Flaky;
        c.seed = seed;
        AdNetwork::Use(c);
        std::string pattern;
        for (int i = 0; i < 24; ++i) {
            auto ad = sdk::RewardedAd::Create("unit");
            ad->LoadAd({});
            // 36 frames, longer than the half-second house delay, so a '0' stands for a miss and
            // not for a load still waiting.
            Seconds(0.6);
            pattern += ad->IsLoaded() ? '1' : '0';
        }
        return pattern;
    };
    const std::string a = draws(7), again = draws(7), b = draws(8);
    EXPECT_EQ(a, again);
    EXPECT_NE(a, b);
    EXPECT_NE(a.find('1'), std::string::npos);
    EXPECT_NE(a.find('0'), std::string::npos);
}

// A connection lost while a load is out, an object destroyed, a load replaced by a newer one.
TEST_F(AdNetworkTest, LoadsThatNoLongerMatterAnswerNothingOrFail) {
    AdNetwork::Use(House());
    auto dropped = sdk::InterstitialAd::Create("a");
    auto destroyed = sdk::InterstitialAd::Create("b");
    auto twice = sdk::BannerView::Create("c", sdk::AdSize::Banner, sdk::AdPosition::Bottom);
    Heard d, x, t;
    d.Watch(*dropped);
    x.Watch(*destroyed);
    t.Watch(*twice);
    dropped->LoadAd({});
    destroyed->LoadAd({});
    twice->LoadAd({});
    Seconds(0.25);
    // This load goes out at frame 15, so with a half-second delay it is due near frame 45, while
    // the first loads are due near frame 30. The connection is down from frame 15 to frame 39: it
    // fails the dropped ad but is back before the newer banner load answers.
    twice->LoadAd({});
    destroyed->Destroy();
    engine::Device::OverrideNetwork(false);
    Seconds(0.4);
    EXPECT_EQ(d.failed.load(), 1);
    EXPECT_EQ(d.lastError.load(), sdk::AdError::kNetwork);
    EXPECT_FALSE(dropped->IsLoaded());
    // A destroyed ad hears neither a fill nor a failure, though its load was already out.
    EXPECT_EQ(x.loaded + x.failed, 0);
    engine::Device::OverrideNetwork(true);
    Seconds(0.5);
    EXPECT_EQ(t.loaded.load(), 1) << "only the newer load answers";
    EXPECT_EQ(t.failed.load(), 0);
}

// The full-screen ad: opens over a frozen game, shows its close control after its delay,
// closes by key or pad exactly once and gives the clock back.
TEST_F(AdNetworkTest, InterstitialClosesOnlyOnceItsCloseControlShows) {
    AdNetwork::Config c = House();
    c.interstitialCloseSeconds = 3.0;
    AdNetwork::Use(c);
    // Made once, before any ad opens, and shared by all the rows.
    auto* game = Make("Game")->AddComponent<Listener>();
    struct Row {
        const char* how;
        // A key name, or a button name when pad is true.
        const char* key;
        bool pad;
        float timeScale;  // the game's before the ad, and again after it
    };
    for (const Row& row :
         {Row{"escape", "escape", false, 1.0f}, Row{"pad cancel", "Cancel", true, 1.0f},
          Row{"enter on a slowed game", "return", false, 0.5f}}) {
        SCOPED_TRACE(row.how);
        // Set before the ad opens, because this is the value it must give back. The 0.5 row tells
        // a restored clock from one merely reset to 1.
        engine::Time::SetTimeScale(row.timeScale);
        auto ad = sdk::InterstitialAd::Create("unit");
        Heard heard;
        heard.Watch(*ad);
        ad->Show();
        EXPECT_FALSE(AdNetwork::fullScreenOpen()) << "nothing to show before it has loaded";
        ad->LoadAd({});
        // On the slowed row only 0.3 s of scaled time passes here, yet the ad must be loaded, so
        // the network's delay may not follow the time scale.
        Seconds(0.6);
        ad->Show();
        Frames(1);
        EXPECT_EQ(heard.opening.load(), 1);
        EXPECT_EQ(AdNetwork::openKind(), "interstitial");
        // Game code that runs after the ad in a frame must not hear the press that closes it.
        auto* behind = Make("Behind")->AddComponent<Listener>();
        EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        auto press = [&] {
            if (row.pad) {
                engine::Input::InjectButton(row.key, true);
                Frames(1);
                engine::Input::InjectButton(row.key, false);
                Frames(1);
            } else {
                Press(row.key);
            }
        };
        // With the frame after Show, 169 frames have passed; the press and the tap add 4, which
        // makes 173 and is still short of the 180 frames of the 3 s delay. The later 0.3 s adds 18
        // and passes it.
        Seconds(2.8);
        // Clears what was heard before this point, such as the closing press of the previous row,
        // which the game is meant to hear.
        game->heard = 0;
        press();
        engine::Input::InjectPointerDown(0, {10.0f, 10.0f});
        Frames(1);
        engine::Input::InjectPointerUp(0);
        Frames(1);
        EXPECT_TRUE(AdNetwork::fullScreenOpen()) << "no close before the control shows";
        Seconds(0.3);
        press();
        EXPECT_EQ(game->heard, 0) << "the game hears nothing the player does to the ad";
        EXPECT_EQ(behind->heard, 0) << "nor the press that closed it";
        Frames(2);
        EXPECT_FALSE(AdNetwork::fullScreenOpen());
        EXPECT_EQ(heard.closed.load(), 1);
        EXPECT_EQ(engine::Time::timeScale(), row.timeScale);
        // With the ad gone the same press must not report a second close, and must reach the game
        // again.
        press();
        EXPECT_EQ(heard.closed.load(), 1);
        EXPECT_GT(game->heard, 0) << "the game hears the player again once the ad is gone";
    }
}

// Walks one ad through a refused show, a countdown and a close. The reward belongs to the end of
// the countdown, so neither an early escape nor the final close may add one.
TEST_F(AdNetworkTest, RewardedEarnsOnceAtTheEndOfItsCountdown) {
    AdNetwork::Config c = House();
    c.rewardedSeconds = 5.0;
    AdNetwork::Use(c);
    auto ad = sdk::RewardedAd::Create("unit");
    Heard heard;
    heard.Watch(*ad);
    ad->Show();
    Frames(1);
    EXPECT_EQ(heard.failedToShow.load(), 1) << "showing an unloaded rewarded ad is reported";
    ad->LoadAd({});
    Seconds(0.6);
    ad->Show();
    // 294 frames plus 2 for the key press make 296, just short of the 300 frames of the countdown;
    // the 0.2 s that follows adds 12 and passes its end.
    Seconds(4.9);
    Press("escape");
    EXPECT_EQ(heard.earned.load(), 0);
    EXPECT_EQ(AdNetwork::openKind(), "rewarded");
    Seconds(0.2);
    EXPECT_EQ(heard.earned.load(), 1);
    // The ad is left standing after its countdown to show that the reward does not repeat.
    Seconds(3);
    EXPECT_EQ(heard.earned.load(), 1);
    Press("escape");
    Frames(1);
    EXPECT_EQ(heard.closed.load(), 1);
    EXPECT_EQ(heard.earned.load(), 1);
    EXPECT_FALSE(AdNetwork::fullScreenOpen());
}

// A banner view is drawn only while it holds an ad and is not hidden; its close control hides it.
TEST_F(AdNetworkTest, BannerDrawsOnlyALoadedViewThatIsNotHidden) {
    AdNetwork::Use(House());
    auto placeholder =
        sdk::BannerView::Create("p", sdk::AdSize::SmartBanner, sdk::AdPosition::Center);
    auto banner = sdk::BannerView::Create("b", sdk::AdSize::Banner, sdk::AdPosition::Bottom);
    // Shown but never loaded, so it must not add to the visible count, which is 1 once the other
    // banner appears.
    placeholder->Show();
    banner->LoadAd({});
    // Hidden while its load is still out: the fill must not bring the view back.
    banner->Hide();
    Seconds(0.6);
    EXPECT_EQ(AdNetwork::visibleBanners(), 0);
    banner->Show();
    Frames(1);
    EXPECT_EQ(AdNetwork::visibleBanners(), 1);
    engine::GameObject* close = engine::GameObject::Find("HouseAds/Banner/Close");
    ASSERT_TRUE(close);
    close->GetComponent<engine::ui::Button>()->Press();
    Frames(1);
    EXPECT_TRUE(banner->hidden());
    EXPECT_EQ(AdNetwork::visibleBanners(), 0);
    // Shown again so that Destroy meets a banner that is on screen, not one already hidden by its
    // close control.
    banner->Show();
    Frames(1);
    banner->Destroy();
    Frames(2);
    EXPECT_EQ(AdNetwork::visibleBanners(), 0);
    EXPECT_FALSE(engine::GameObject::Find("HouseAds/Banner"))
        << "a destroyed view leaves no drawing";
}

TEST_F(AdNetworkTest, InitialisationReportsBothAdaptersOrNeverWhenTold) {
    AdNetwork::Use(House());
    std::atomic<int> calls{0};
    std::atomic<bool> video{false};
    sdk::AdSdk::Initialize([&](const sdk::InitializationStatus& s) {
        ++calls;
        auto it = s.adapters.find(sdk::AdSdk::kVideoAdapterClass);
        // An adapter missing from the map counts as not ready; the end check has to come before
        // the iterator is used.
        video = it != s.adapters.end() && it->second.ready;
    });
    Seconds(1);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_TRUE(video);
    EXPECT_TRUE(sdk::AdSdk::initialized());

    rt->Restart();
    AdNetwork::Config c = House();
    c.initCompletes = false;
    AdNetwork::Use(c);
    // The counter is not reset after the first half, so a total still at 1 proves that this second
    // callback did not come.
    sdk::AdSdk::Initialize([&](const sdk::InitializationStatus&) { ++calls; });
    Seconds(30);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(sdk::AdSdk::initialized());
}

}  // namespace
