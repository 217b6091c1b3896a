#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The escape scene's door to interstitials: a short "loading" overlay, then the ad service's
// interstitial, and nothing at all without a network.
class CarEscapeAdManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> adLoading;
    static constexpr float kOverlaySeconds = 1.0f;

    void Start() override;
    // The argument is kept for the scene's buttons and ignored.
    void ShowInterstitialAd(bool isAdmob);
    engine::Routine ShowAdRoutine();
};

}  // namespace game
