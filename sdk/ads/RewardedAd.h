#pragma once
#include <memory>

#include "sdk/ads/AdObject.h"

namespace sdk {

// A full-screen ad the player chooses to watch for a reward. OnUserEarnedReward fires once,
// when the countdown has run out; closing earlier earns nothing. Show() without a loaded ad
// reports OnAdFailedToShow.
class RewardedAd : public AdObject {
public:
    explicit RewardedAd(std::string unitId) : AdObject(AdKind::Rewarded, std::move(unitId)) {}
    static std::shared_ptr<RewardedAd> Create(std::string unitId) {
        return std::make_shared<RewardedAd>(std::move(unitId));
    }
    void Show();
    void Destroy() override;

    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<AdError> OnAdFailedToShow;
};

}  // namespace sdk
