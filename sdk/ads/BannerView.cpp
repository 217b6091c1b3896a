/*
 * Builds banner views and registers them for drawing; the size alone decides the ad kind.
 */
#include "sdk/ads/BannerView.h"

#include "sdk/ads/AdNetwork.h"

namespace sdk {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdObject(size == AdSize::MediumRectangle ? AdKind::MediumBanner : AdKind::SmallBanner,
               std::move(unitId)),
      size_(size),
      position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size,
                                               AdPosition position) {
    // Only views made here are tracked; one constructed directly gets no card.
    auto view = std::make_shared<BannerView>(std::move(unitId), size, position);
    AdNetwork::TrackBanner(view);
    return view;
}

}  // namespace sdk
