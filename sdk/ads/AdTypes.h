#pragma once
#include <map>
#include <string>

namespace sdk {

// The four kinds of ad the network serves.
enum class AdKind { SmallBanner, MediumBanner, Interstitial, Rewarded };
const char* AdKindName(AdKind kind);

// Where a banner view sits on the screen.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// Banner sizes in canvas units: a standard strip, a strip as wide as the screen, the 300x250 box.
enum class AdSize { Banner, SmartBanner, MediumRectangle };

// What a load asks for. Every load takes a fresh one, as the network keeps no state per request.
struct AdRequest {
    std::string keywords;
};

struct AdError {
    int code = 0;
    std::string message;
    static constexpr int kNoFill = 3, kNetwork = 2, kNotReady = 1, kInternal = 0;
};

struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

// One mediation adapter as reported when initialisation completes.
struct AdapterStatus {
    bool ready = false;
    std::string description;
};
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;  // by adapter class name
};

}  // namespace sdk
