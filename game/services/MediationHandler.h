#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

namespace game {

// The load state of one ad kind.
enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };

// The abstract ad service: one class-wide load state per ad kind, shared by whichever
// network the game runs on, and the operations every such service offers.
class MediationHandler : public engine::Behaviour {
public:
    static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;   // interstitial
    static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;   // rewarded video
    static inline AdLoadingStatus sbAdStatus = AdLoadingStatus::NotLoaded;  // small banner
    static inline AdLoadingStatus mbAdStatus = AdLoadingStatus::NotLoaded;  // medium rectangle

    virtual bool IsRewardedAdReady() = 0;
    virtual bool IsInterstitialAdReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadVideo() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowVideo() = 0;

    static const char* StatusName(AdLoadingStatus s);
};

}  // namespace game

ENGINE_ENUM(game::AdLoadingStatus, {"NotLoaded", game::AdLoadingStatus::NotLoaded},
            {"Loading", game::AdLoadingStatus::Loading}, {"Loaded", game::AdLoadingStatus::Loaded},
            {"NoInventory", game::AdLoadingStatus::NoInventory})
