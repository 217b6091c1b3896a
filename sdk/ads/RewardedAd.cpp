/*
 * Opens a rewarded ad through the network, or reports through it that the ad could not be shown.
 */
#include "sdk/ads/RewardedAd.h"

#include "sdk/ads/AdNetwork.h"

namespace sdk {

void RewardedAd::Show() {
    if (destroyed()) return;
    if (!IsLoaded() || !AdNetwork::OpenFullScreen(shared_from_this())) {
        // The captured pointer keeps the ad alive until delivery; destroyed() is asked again
        // because Destroy may come in between.
        auto self = std::static_pointer_cast<RewardedAd>(shared_from_this());
        AdNetwork::Deliver([self] {
            if (!self->destroyed())
                self->OnAdFailedToShow.Fire({AdError::kNotReady, "the ad is not ready"});
        });
    }
}

void RewardedAd::Destroy() {
    AdObject::Destroy();
    OnUserEarnedReward.Clear();
    OnAdFailedToShow.Clear();
    AdNetwork::CloseFullScreenOf(this);
}

}  // namespace sdk
