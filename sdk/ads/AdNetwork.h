#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/HouseCreative.h"

namespace sdk {

class AdObject;
class AdThread;
class BannerView;

// The desktop ad network: it fills requests with the game's own house ads, answers on its
// own thread (AdThread) and draws what it shows with the UI toolkit. How it behaves is a
// setting, so tests and demos can play with ads that always come, never come, come at random
// or come late. One per runtime; a fresh process starts from the defaults.
class AdNetwork {
public:
    enum class Mode { House, None, Flaky, Slow };
    struct Config {
        Mode mode = Mode::House;
        double fillSeconds = 0.5;    // house and flaky: the answer to a load comes this late
        double slowSeconds = 5.0;    // slow: ... this late
        double flakyFillRate = 0.5;  // flaky: share of loads that fill
        uint64_t seed = 1;           // flaky: the draws
        double initSeconds = 0.25;
        bool initCompletes = true;  // false: initialisation never reports back
        // The main loop waits each frame for the callbacks due by then (repeatable headless
        // runs); off in the window, where the thread runs free beside the game.
        bool lockstep = true;
        double interstitialCloseSeconds = 3.0;  // the close control appears after this
        double rewardedSeconds = 5.0;           // the reward is earned after this
    };
    static bool ParseMode(const std::string& name, Mode& out);
    static const char* ModeName(Mode mode);

    // The process-wide setting (the command line); a fresh process starts from it.
    static void SetDefault(const Config& config);
    static const Config& defaults();
    // This run only.
    static void Use(const Config& config);
    static Config config();
    static void SetCreatives(std::vector<HouseCreative> creatives);
    static const std::vector<HouseCreative>& creatives();

    // Seen by tests and the console.
    static int requests(AdKind kind);
    static uint64_t callbacks();  // callbacks the thread has delivered
    static bool fullScreenOpen();
    static std::string openKind();  // "interstitial", "rewarded" or empty
    static int visibleBanners();
    static AdThread* thread();

    // The SDK's side: called by the ad objects and AdSdk on the main loop.
    static void Request(const std::shared_ptr<AdObject>& ad, const AdRequest& request);
    static void Initialize(std::function<void(const InitializationStatus&)> done);
    static void TrackBanner(const std::shared_ptr<BannerView>& view);
    // Opens the full-screen ad; false when another one is open.
    static bool OpenFullScreen(const std::shared_ptr<AdObject>& ad);
    static void CloseFullScreenOf(const AdObject* ad);
    // Runs on the network thread at once (for events of what the player did).
    static void Deliver(std::function<void()> job);
    static double now();
};

}  // namespace sdk
