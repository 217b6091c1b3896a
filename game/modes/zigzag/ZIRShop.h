#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace game {

// One car on sale: its button (an image with a "TextPrice" label) and its lock state, kept under
// its own preference key.
struct ShopItem {
    engine::Ref<engine::GameObject> itemButton;
    int lockState = 0;  // 0 locked, 1 or more unlocked
    int costToUnlock = 10000;
    std::string prefKey = "Van1Unlock";

    static void Reflect(engine::RecordReflect<ShopItem>& r) {
        r.field("itemButton", &ShopItem::itemButton)
            .field("lockState", &ShopItem::lockState)
            .field("costToUnlock", &ShopItem::costToUnlock)
            .field("prefKey", &ShopItem::prefKey);
    }
};

// The runner's car shop, paid with the money of past runs: buying unlocks and chooses a car,
// choosing an unlocked one is free.
class ZIRShop : public engine::Behaviour {
public:
    std::vector<ShopItem> shopItems;  // in the order of the controller's cars
    int moneyLeft = 0;
    engine::Ref<engine::GameObject> moneyText;
    std::string moneyTextSuffix = "$";
    std::string moneyPrefKey = "Money";
    std::string prefKey = "CurrentPlayer";
    int currentItem = 0;
    engine::Color unselectedColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Start() override;
    void LateUpdate() override;
    void UpdateItems();
    void BuyItem(int itemNumber);
    void SelectItem(int itemNumber);
    // Shows or hides the shop's screen (its own object) and refreshes it on the way in; Cancel
    // closes it too.
    void Open();
    void Close();

private:
    void ShowMoney();
    void Choose(int itemNumber);
    engine::Ref<engine::GameObject> openedFrom_;
};

}  // namespace game
