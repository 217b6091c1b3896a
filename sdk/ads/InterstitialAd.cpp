/*
 * Passes a loaded, undestroyed interstitial to the network for display, and closes its screen when
 * it is destroyed.
 */
#include "sdk/ads/InterstitialAd.h"

#include "sdk/ads/AdNetwork.h"

namespace sdk {

void InterstitialAd::Show() {
    if (destroyed() || !IsLoaded()) return;
    AdNetwork::OpenFullScreen(shared_from_this());
}

void InterstitialAd::Destroy() {
    AdObject::Destroy();
    AdNetwork::CloseFullScreenOf(this);
}

}  // namespace sdk
