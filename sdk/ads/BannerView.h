#pragma once
#include <memory>

#include "sdk/ads/AdObject.h"

namespace sdk {

// A banner strip or rectangle at a place on the screen. A view shows its ad once one has
// loaded and while it is not hidden; a view that never loaded shows nothing. Its small close
// control hides it until the next Show().
class BannerView : public AdObject {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    // Main loop: a view the network draws.
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    // Main loop.
    void Show() { hidden_ = false; }
    void Hide() { hidden_ = true; }
    bool hidden() const { return hidden_; }
    // Loaded, not hidden, not destroyed: what the player sees.
    bool visible() const { return !hidden_ && IsLoaded() && !destroyed(); }

private:
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

}  // namespace sdk
