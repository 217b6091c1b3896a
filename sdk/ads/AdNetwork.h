#pragma once
#include <string>

namespace sdk {

enum class AdKind { SmallBanner, MediumBanner, Interstitial, Rewarded };

// Stand-in for the ad network: it takes requests and never fills one, so no ad is ever ready.
// The game's ad service sits on top; a network with real fill replaces this class later.
class AdNetwork {
public:
    static void Initialize();
    static bool initialized();
    // Asks for an ad; the stand-in answers "no inventory" at once.
    static void Request(AdKind kind);
    static bool IsLoaded(AdKind kind);
    // Shows a loaded ad; false (nothing shown) when none is loaded, which is always here.
    static bool Show(AdKind kind);
    static int requests(AdKind kind);
    static void Reset();
};

}  // namespace sdk
