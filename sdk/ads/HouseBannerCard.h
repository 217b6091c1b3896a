#pragma once
#include <memory>

#include "sdk/ads/HouseCreative.h"

namespace engine {
class GameObject;
}

namespace sdk {

class BannerView;

// The drawing of a banner view: a strip or a rectangle at the view's position, holding one
// house creative, with a small close control that hides the view.
engine::GameObject* BuildBannerCard(engine::GameObject* canvas,
                                    const std::shared_ptr<BannerView>& view,
                                    const HouseCreative& creative);

}  // namespace sdk
