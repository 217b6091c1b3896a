#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

namespace game {

enum class BannerType { SmallBanner = 0, BigBanner = 1 };

// On a screen that shows a banner: when the screen goes away, its banner goes with it.
class PanelAd : public engine::Behaviour {
public:
    BannerType bannerType = BannerType::SmallBanner;
    // A removed panel is disabled first, so this covers both.
    void OnDisable() override;

private:
    void HideMine();
};

}  // namespace game

ENGINE_ENUM(game::BannerType, {"SmallBanner", game::BannerType::SmallBanner},
            {"BigBanner", game::BannerType::BigBanner})
