/*
 * Sells and selects the runner's cars, with the balance, each item's lock state and the current
 * choice kept in the player prefs. Start and Open read the balance and repaint; BuyItem pays,
 * saves and hands over to Choose, which stores the choice and repaints through UpdateItems. Open
 * and Close also move the keyboard selection into the shop and back.
 */
#include "game/modes/zigzag/ZIRShop.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/modes/zigzag/ZIRHelpers.h"

namespace game {

using engine::PlayerPrefs;

void ZIRShop::Start() {
    // The scene's own value serves as the starting balance until one has been saved.
    moneyLeft = PlayerPrefs::GetInt(moneyPrefKey, moneyLeft);
    ShowMoney();
    currentItem = PlayerPrefs::GetInt(prefKey, currentItem);
    UpdateItems();
}

void ZIRShop::ShowMoney() {
    zir::SetText(moneyText.get(), std::to_string(moneyLeft) + moneyTextSuffix);
}

void ZIRShop::UpdateItems() {
    for (size_t i = 0; i < shopItems.size(); ++i) {
        ShopItem& item = shopItems[i];
        // The saved state wins over the one set in the scene, which counts only while nothing is
        // saved.
        item.lockState = PlayerPrefs::GetInt(item.prefKey, item.lockState);
        engine::GameObject* button = item.itemButton.get();
        if (!button) continue;
        auto* image = button->GetComponent<engine::ui::Image>();
        if (image) image->color = unselectedColor;
        engine::Transform* price = button->transform()->Find("TextPrice");
        if (item.lockState >= 1) {
            if (price) price->gameObject()->SetActive(false);
            // Only an unlocked item can show as selected; a locked current item keeps the plain
            // colour.
            if (image && static_cast<int>(i) == currentItem) image->color = selectedColor;
        } else if (price) {
            price->gameObject()->SetActive(true);
            zir::SetText(price->gameObject(), std::to_string(item.costToUnlock) + moneyTextSuffix);
        }
    }
}

void ZIRShop::BuyItem(int itemNumber) {
    if (itemNumber < 0 || itemNumber >= static_cast<int>(shopItems.size())) return;
    ShopItem& item = shopItems[itemNumber];
    // An owned item is chosen again at no cost.
    if (item.lockState >= 1) return Choose(itemNumber);
    // A price equal to the balance is accepted: 300 of 300 leaves 0.
    if (item.costToUnlock > moneyLeft) return UpdateItems();
    item.lockState = 1;
    // Must be saved before Choose, because UpdateItems reads the state back from the prefs and a
    // stored 0 would lock the item again.
    PlayerPrefs::SetInt(item.prefKey, 1);
    moneyLeft -= item.costToUnlock;
    ShowMoney();
    PlayerPrefs::SetInt(moneyPrefKey, moneyLeft);
    Choose(itemNumber);
}

void ZIRShop::Choose(int itemNumber) {
    currentItem = itemNumber;
    PlayerPrefs::SetInt(prefKey, currentItem);
    UpdateItems();
}

// Stores the choice without repainting the buttons; UpdateItems does that.
void ZIRShop::SelectItem(int itemNumber) {
    currentItem = itemNumber;
    PlayerPrefs::SetInt(prefKey, currentItem);
}

void ZIRShop::Open() {
    // The button that opened the shop (SHOP on a result screen) gets the keys back on close.
    if (auto* es = engine::ui::EventSystem::current()) {
        engine::GameObject* from = es->currentSelectedGameObject();
        // A selection already inside the shop is not remembered, so opening it twice keeps the
        // outer button.
        if (!from || !from->transform()->IsChildOf(transform())) openedFrom_ = from;
    }
    gameObject()->SetActive(true);
    // The balance may have changed since Start, as a finished run pays into it.
    moneyLeft = PlayerPrefs::GetInt(moneyPrefKey, moneyLeft);
    ShowMoney();
    UpdateItems();
    // Keys and the pad start on the car in use.
    if (currentItem >= 0 && currentItem < static_cast<int>(shopItems.size()))
        if (auto* es = engine::ui::EventSystem::current())
            es->SetSelectedGameObject(shopItems[currentItem].itemButton.get());
}

void ZIRShop::Close() {
    // LateUpdate and buttons may both ask to close; a second call must not move the selection
    // again.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    engine::GameObject* back = openedFrom_.get();
    // The remembered button may be gone or its screen hidden by now, and then the selection is
    // left alone.
    if (auto* es = engine::ui::EventSystem::current(); es && back && back->activeInHierarchy())
        es->SetSelectedGameObject(back);
}

// After every Update, so the screen underneath still sees the shop open on this frame's Cancel.
void ZIRShop::LateUpdate() {
    if (engine::Input::GetButtonDown("Cancel")) Close();
}

ENGINE_REFLECT(ZIRShop, engine::Behaviour) {
    r.field("shopItems", &ZIRShop::shopItems)
        .field("moneyLeft", &ZIRShop::moneyLeft)
        .field("moneyText", &ZIRShop::moneyText)
        .field("moneyTextSuffix", &ZIRShop::moneyTextSuffix)
        .field("moneyPrefKey", &ZIRShop::moneyPrefKey)
        .field("prefKey", &ZIRShop::prefKey)
        .field("currentItem", &ZIRShop::currentItem)
        .field("unselectedColor", &ZIRShop::unselectedColor)
        .field("selectedColor", &ZIRShop::selectedColor);
    r.op("UpdateItems", &ZIRShop::UpdateItems)
        .op("BuyItem", &ZIRShop::BuyItem)
        .op("SelectItem", &ZIRShop::SelectItem)
        .op("Open", &ZIRShop::Open)
        .op("Close", &ZIRShop::Close);
}

}  // namespace game
