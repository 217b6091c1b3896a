/*
 * Simulates an ad service inside the running game. Static calls look up the current runtime's
 * Network; a load's outcome is decided on the main loop, then posted as a timed job that fires the
 * ad's events on the ad thread. BeginFrame advances that thread's clock, which releases due jobs,
 * and PresentBanners later matches the banner cards to their views. Full-screen ads open directly
 * on the main loop, and only their events travel through the thread. Jobs hold a raw Network
 * pointer, so the thread must be emptied before the state goes away.
 */
#include "sdk/ads/AdNetwork.h"

#include <array>
#include <atomic>
#include <random>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "sdk/ads/AdObject.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdThread.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseBannerCard.h"
#include "sdk/ads/MainLoopExecutor.h"
#include "sdk/ads/RewardedAd.h"

namespace sdk {

using namespace engine;

namespace {

// A runtime made without the game's command line (a unit test) gets a network that never
// fills, so no ad covers a screen a test is pressing; the game itself defaults to house ads.
AdNetwork::Config& DefaultConfig() {
    static AdNetwork::Config c = [] {
        AdNetwork::Config none;
        none.mode = AdNetwork::Mode::None;
        return none;
    }();
    return c;
}

std::vector<HouseCreative>& Creatives() {
    static std::vector<HouseCreative> list{{"Curbside", "Park it. Perfectly.", "Car"}};
    return list;
}

// The view is held weakly, so tracking never keeps a banner alive. Creative -1 means no card has
// been built yet, as loads number theirs from 0.
struct Banner {
    std::weak_ptr<BannerView> view;
    Ref<GameObject> card;
    int creative = -1;
};

// The network of one runtime. Everything but the thread's jobs runs on the main loop; the
// jobs see only the ad objects they carry, the reachability flag and the counters.
class Network : public EngineSystem {
public:
    Network() { Reset(); }
    ~Network() override { thread.Clear(); }

    // The thread is cleared first because that waits for a running job; only then can the
    // executor's queue and the SDK's initialised flag be reset without a late callback changing
    // them again.
    void Reset() {
        thread.Clear();
        MainLoopExecutor::Clear();
        config = DefaultConfig();
        rng.seed(config.seed);
        requests.fill(0);
        nextCreative = 0;
        banners.clear();
        canvas = nullptr;
        open = nullptr;
        openAd.reset();
        online.store(Device::networkReachable());
        AdSdk::ResetState();
    }

    // The connection flag is refreshed before jobs run, so a load due this frame is judged by the
    // current state. The executor comes last, so in lockstep it follows the callbacks due this
    // frame.
    void BeginFrame() override {
        online.store(Device::networkReachable());
        thread.AdvanceTo(Time::realtimeSinceStartup(), config.lockstep);
        MainLoopExecutor::RunPending();
    }
    void AfterLateUpdate(float) override { PresentBanners(); }
    void OnRestart() override { Reset(); }

    // Built on first need and again whenever the reference has gone null, so callers should fetch
    // it each time instead of keeping the pointer.
    GameObject* Canvas() {
        if (GameObject* c = canvas.get()) return c;
        GameObject* c = CreateGameObject("HouseAds");
        auto* cv = c->AddComponent<ui::Canvas>();
        cv->sortingOrder = 1000;  // over every screen of the game
        cv->expand = true;
        DontDestroyOnLoad(c);
        canvas = c;
        return c;
    }

    // Reconciles cards with views once a frame: drops entries whose view is gone, replaces
    // outdated cards, builds missing ones and toggles the rest. A hidden view keeps its card,
    // inactive, for the next Show().
    void PresentBanners() {
        for (auto it = banners.begin(); it != banners.end();) {
            auto view = it->view.lock();
            if (!view || view->destroyed()) {
                if (GameObject* card = it->card.get()) Destroy(card);
                it = banners.erase(it);
                continue;
            }
            const bool want = view->visible();
            const int creative = view->creative.load();
            GameObject* card = it->card.get();
            // A newer load brought another creative; the old card goes now, and the block below
            // builds its successor in the same pass if the view is visible.
            if (card && it->creative != creative) {
                Destroy(card);
                card = nullptr;
            }
            if (want && !card) {
                const auto& list = Creatives();
                // Creative numbers only grow, so they wrap here: number 4 in a list of 3 picks
                // index 1.
                card = BuildBannerCard(Canvas(), view,
                                       list[static_cast<size_t>(creative) % list.size()]);
                it->card = card;
                it->creative = creative;
            }
            if (card && card->activeSelf() != want) card->SetActive(want);
            ++it;
        }
    }

    AdNetwork::Config config;
    std::mt19937_64 rng;
    std::array<int, 4> requests{};
    int nextCreative = 0;  // one rotation for every kind, so banner and screen differ
    std::vector<Banner> banners;
    Ref<GameObject> canvas;
    Ref<HouseAdScreen> open;
    std::weak_ptr<AdObject> openAd;
    std::atomic<bool> online{true};
    std::atomic<uint64_t> delivered{0};
    AdThread thread;  // last: stops first, so no job outlives what it uses
};

SystemRegistration reg("AdNetwork", "SceneManager", [] { return std::make_unique<Network>(); });

// Null when no runtime is current; the callers then return a default or do nothing.
Network* Net() {
    auto* rt = Runtime::Current();
    return rt ? rt->system<Network>() : nullptr;
}

}  // namespace

// Matches the exact lower-case name; on false, `out` is left untouched.
bool AdNetwork::ParseMode(const std::string& name, Mode& out) {
    static const std::pair<const char*, Mode> names[] = {
        {"house", Mode::House}, {"none", Mode::None}, {"flaky", Mode::Flaky}, {"slow", Mode::Slow}};
    for (const auto& [n, m] : names)
        if (name == n) return out = m, true;
    return false;
}

const char* AdNetwork::ModeName(Mode mode) {
    switch (mode) {
        case Mode::House:
            return "house";
        case Mode::None:
            return "none";
        case Mode::Flaky:
            return "flaky";
        case Mode::Slow:
            return "slow";
    }
    return "?";
}

// Changes only the starting values: a live Network works on its own copy until its next Reset.
void AdNetwork::SetDefault(const Config& config) { DefaultConfig() = config; }
const AdNetwork::Config& AdNetwork::defaults() { return DefaultConfig(); }

// Reseeding makes the flaky draws repeat for the same seed. Jobs already posted keep their due
// time and outcome.
void AdNetwork::Use(const Config& config) {
    if (Network* n = Net()) {
        n->config = config;
        n->rng.seed(config.seed);
    }
}

AdNetwork::Config AdNetwork::config() {
    Network* n = Net();
    return n ? n->config : DefaultConfig();
}

void AdNetwork::SetCreatives(std::vector<HouseCreative> creatives) {
    // An empty list is ignored, because creatives are picked modulo the list's size and a size of
    // 0 would divide by zero.
    if (!creatives.empty()) Creatives() = std::move(creatives);
}
const std::vector<HouseCreative>& AdNetwork::creatives() { return Creatives(); }

// Counts every request made, whether or not it fills; the two banner sizes count separately.
int AdNetwork::requests(AdKind kind) {
    Network* n = Net();
    return n ? n->requests[static_cast<int>(kind)] : 0;
}

uint64_t AdNetwork::callbacks() {
    Network* n = Net();
    return n ? n->delivered.load() : 0;
}

bool AdNetwork::fullScreenOpen() {
    Network* n = Net();
    return n && n->open.get() != nullptr;
}

std::string AdNetwork::openKind() {
    Network* n = Net();
    HouseAdScreen* s = n ? n->open.get() : nullptr;
    if (!s) return "";
    return s->rewarded() ? "rewarded" : "interstitial";
}

int AdNetwork::visibleBanners() {
    Network* n = Net();
    int count = 0;
    if (n)
        for (const auto& b : n->banners)
            if (GameObject* card = b.card.get(); card && card->activeSelf()) ++count;
    return count;
}

AdThread* AdNetwork::thread() {
    Network* n = Net();
    return n ? &n->thread : nullptr;
}

double AdNetwork::now() { return Time::realtimeSinceStartup(); }

// The counter rises after the job returns, so callbacks() counts finished deliveries only.
void AdNetwork::Deliver(std::function<void()> job) {
    Network* n = Net();
    if (!n) return;
    n->thread.Post(now(), [n, job = std::move(job)] {
        job();
        n->delivered.fetch_add(1);
    });
}

// Outcome, error and delay are fixed here, on the main loop, so the random generator is never
// touched by the thread. With the defaults a house load requested at 10.0 s is answered at 10.5 s,
// or fails at 10.1 s without a connection.
void AdNetwork::Request(const std::shared_ptr<AdObject>& ad, const AdRequest&) {
    Network* n = Net();
    if (!n) return;
    const int k = static_cast<int>(ad->kind());
    ++n->requests[k];
    const Config& c = n->config;
    AdError error{AdError::kNoFill, "no fill"};
    bool fill = false;
    double delay = c.fillSeconds;
    if (!Device::networkReachable()) {
        error = {AdError::kNetwork, "network error: no connection"};
        delay = 0.1;
    } else {
        switch (c.mode) {
            case Mode::House:
                fill = true;
                break;
            case Mode::None:
                break;
            case Mode::Flaky:
                // Draws lie in [0, 1), so a rate of 0 never fills and a rate of 1 always does.
                fill = std::uniform_real_distribution<double>(0.0, 1.0)(n->rng) < c.flakyFillRate;
                break;
            case Mode::Slow:
                fill = true;
                delay = c.slowSeconds;
                break;
        }
    }
    // The rotation advances even when the load will fail.
    const int creative = n->nextCreative++;
    const uint64_t load = ad->BeginLoad();
    n->thread.Post(now() + delay, [n, ad, fill, error, creative, load] {
        // A destroyed object, or a load replaced by a newer one, hears nothing.
        if (ad->destroyed() || !ad->IsCurrentLoad(load)) return;
        // The connection may have dropped since the request, so a planned fill can still turn into
        // a network error.
        if (fill && !n->online.load()) {
            ad->OnAdFailedToLoad.Fire({AdError::kNetwork, "network error: connection lost"});
        } else if (fill) {
            // The creative is stored before the loaded flag, so a main loop that sees the ad as
            // loaded also sees its creative; both precede the event, so handlers find the ad
            // ready.
            ad->creative.store(creative);
            ad->MarkLoaded(true);
            ad->OnAdLoaded.Fire();
        } else {
            ad->OnAdFailedToLoad.Fire(error);
        }
        n->delivered.fetch_add(1);
    });
}

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
    Network* n = Net();
    // Here `done` is dropped without being called.
    if (!n || !n->config.initCompletes) return;
    n->thread.Post(now() + n->config.initSeconds, [n, done = std::move(done)] {
        InitializationStatus status;
        status.adapters[AdSdk::kHouseAdapterClass] = {true, "house ads"};
        status.adapters[AdSdk::kVideoAdapterClass] = {true, "video network"};
        // Set before the callback, so initialized() is already true inside `done`.
        AdSdk::MarkInitialized();
        if (done) done(status);
        n->delivered.fetch_add(1);
    });
}

void AdNetwork::TrackBanner(const std::shared_ptr<BannerView>& view) {
    if (Network* n = Net()) n->banners.push_back({view, nullptr, -1});
}

// Main loop only. Refuses while another screen is open, and otherwise uses up the load, so the ad
// must load again to count as loaded.
bool AdNetwork::OpenFullScreen(const std::shared_ptr<AdObject>& ad) {
    Network* n = Net();
    if (!n || n->open.get()) return false;
    const auto& list = Creatives();
    HouseAdScreen::Setup s;
    s.rewarded = ad->kind() == AdKind::Rewarded;
    s.creative = list[static_cast<size_t>(ad->creative.load()) % list.size()];
    s.closeAfter = n->config.interstitialCloseSeconds;
    s.rewardAfter = n->config.rewardedSeconds;
    // The screen's callbacks hold the ad weakly, so an open screen does not extend its life.
    std::weak_ptr<AdObject> weak = ad;
    if (s.rewarded) {
        s.onEarned = [weak] {
            auto a = std::static_pointer_cast<RewardedAd>(weak.lock());
            if (!a || a->destroyed()) return;
            Deliver([a] { a->OnUserEarnedReward.Fire(Reward{}); });
        };
    }
    s.onClosed = [weak] {
        auto a = weak.lock();
        if (!a || a->destroyed()) return;
        Deliver([a] {
            // Checked again on the thread, since the ad may be destroyed between posting and
            // running.
            if (!a->destroyed()) a->OnAdClosed.Fire();
        });
    };
    ad->MarkLoaded(false);
    n->open = HouseAdScreen::Open(n->Canvas(), std::move(s));
    n->openAd = ad;
    Deliver([ad] {
        if (!ad->destroyed()) ad->OnAdOpening.Fire();
    });
    return true;
}

// Does nothing unless `ad` owns the open screen. Dismiss() skips the screen's onClosed, so no
// OnAdClosed follows.
void AdNetwork::CloseFullScreenOf(const AdObject* ad) {
    Network* n = Net();
    if (!n) return;
    auto open = n->openAd.lock();
    if (open.get() != ad) return;
    if (HouseAdScreen* s = n->open.get()) s->Dismiss();
    n->open = nullptr;
    n->openAd.reset();
}

}  // namespace sdk
