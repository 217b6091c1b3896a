/*
 * Holds the state shared by all ad kinds: loading clears the loaded flag and passes the object to
 * AdNetwork, whose later answer sets it again. LoadAd needs an object already owned by a
 * shared_ptr.
 */
#include "sdk/ads/AdObject.h"

#include "sdk/ads/AdNetwork.h"

namespace sdk {

namespace {
std::atomic<uint64_t> nextId{1};
}

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::SmallBanner:
            return "banner";
        case AdKind::MediumBanner:
            return "rect";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "?";
}

AdObject::AdObject(AdKind kind, std::string unitId)
    : kind_(kind), unitId_(std::move(unitId)), id_(nextId.fetch_add(1)) {}

void AdObject::LoadAd(const AdRequest& request) {
    if (destroyed()) return;
    loaded_.store(false);
    AdNetwork::Request(shared_from_this(), request);
}

void AdObject::ClearEvents() {
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdOpening.Clear();
    OnAdClosed.Clear();
}

void AdObject::Destroy() {
    // Set before the handlers are cleared, so jobs that check it stop first.
    destroyed_.store(true);
    loaded_.store(false);
    ClearEvents();
}

}  // namespace sdk
