#pragma once
#include <memory>

#include "sdk/ads/AdObject.h"

namespace sdk {

// A full-screen ad between two moments of play. Show() opens it when loaded (OnAdOpening);
// the player closes it with its close control, Escape or the pad's B (OnAdClosed). An
// object is shown once; load a new one, or a fresh object, for the next.
class InterstitialAd : public AdObject {
public:
    explicit InterstitialAd(std::string unitId)
        : AdObject(AdKind::Interstitial, std::move(unitId)) {}
    static std::shared_ptr<InterstitialAd> Create(std::string unitId) {
        return std::make_shared<InterstitialAd>(std::move(unitId));
    }
    // Main loop; does nothing unless loaded.
    void Show();
    void Destroy() override;
};

}  // namespace sdk
