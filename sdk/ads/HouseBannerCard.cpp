/*
 * Builds the visible card for a banner view as a small tree of UI objects under the canvas and
 * returns its root. The view's position picks the anchor and its size picks one of two layouts, a
 * rectangle or a strip; the creative supplies colour, sprite and texts. Position and size are read
 * once, while building, so a later change in the view does not move an existing card. The close
 * button reaches back to the view through a weak pointer.
 */
#include "sdk/ads/HouseBannerCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HouseWidgets.h"

namespace sdk {

using namespace engine;
using house::Fill;
using house::Label;
using house::Pinned;

namespace {
// Maps a position to parent fractions, x from the left and y from the bottom, so TopRight is {1,
// 1}.
glm::vec2 Anchor(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}
}  // namespace

GameObject* BuildBannerCard(GameObject* canvas, const std::shared_ptr<BannerView>& view,
                            const HouseCreative& c) {
    const bool rect = view->size() == AdSize::MediumRectangle;
    // The strip stays narrow enough to sit between the driving HUD's arrows and its lever.
    const glm::vec2 size = rect ? glm::vec2(480, 400) : glm::vec2(640, 100);
    // Pinned uses the anchor as pivot too, so a zero offset puts the card flush against its edge
    // or corner.
    GameObject* card =
        Pinned(canvas, rect ? "RectBanner" : "Banner", Anchor(view->position()), {0, 0}, size);
    if (view->size() == AdSize::SmartBanner) {
        // As wide as the screen, whatever its shape.
        auto* rt = card->GetComponent<ui::RectTransform>();
        // The width becomes the whole anchor span, 0 to 1, plus nothing; the 640 passed to Pinned
        // is dropped while the height of 100 stays.
        rt->anchorMin.x = 0.0f;
        rt->anchorMax.x = 1.0f;
        rt->sizeDelta.x = 0.0f;
    }
    // The panel takes presses, so they do not fall through the card to what lies behind.
    Fill(card, c.color, "Panel", true);
    Label(Pinned(card, "Badge", {0, 1}, {14, -8}, {80, 34}), "Ad", 24, ui::TextAnchor::UpperLeft,
          true);
    if (rect) {
        // Anchor and pivot are both 0.64: on the 400-high card the icon spans 160 to 310, just
        // above the title's 96 to 152.
        Fill(Pinned(card, "Icon", {0.5f, 0.64f}, {0, 0}, {150, 150}), Color::White(), c.sprite);
        Label(Pinned(card, "Title", {0.5f, 0.0f}, {0, 96}, {440, 56}), c.title, 36,
              ui::TextAnchor::MiddleCenter, true);
        Label(Pinned(card, "Line", {0.5f, 0.0f}, {0, 24}, {440, 72}), c.line, 24,
              ui::TextAnchor::MiddleCenter);
    } else {
        Fill(Pinned(card, "Icon", {0, 0.5f}, {40, -10}, {64, 64}), Color::White(), c.sprite);
        // The texts run from 120 to 580, between the icon's end at 104 and the close control,
        // which starts at 582 on a 640-wide strip.
        Label(Pinned(card, "Title", {0, 0.5f}, {120, 16}, {460, 48}), c.title, 34,
              ui::TextAnchor::MiddleLeft, true);
        Label(Pinned(card, "Line", {0, 0.5f}, {120, -24}, {460, 40}), c.line, 22,
              ui::TextAnchor::MiddleLeft);
    }
    GameObject* close = Pinned(card, "Close", {1, 1}, {-6, -6}, {52, 52});
    // The circle is the press target; the cross on it lets presses through.
    Fill(close, Color(0, 0, 0, 0.5f), "Circle", true);
    Fill(Pinned(close, "Cross", {0.5f, 0.5f}, {0, 0}, {30, 30}), Color::White(), "Cross");
    // A shared pointer in the listener would keep the view alive as long as the button; with a
    // weak one, a press after the view is gone does nothing.
    std::weak_ptr<BannerView> weak = view;
    close->AddComponent<ui::Button>()->AddListener([weak] {
        if (auto v = weak.lock()) v->Hide();
    });
    // Out of keyboard navigation: driving keys and menu moves never land on a banner.
    close->GetComponent<ui::Button>()->navigation = ui::Navigation::None;
    return card;
}

}  // namespace sdk
