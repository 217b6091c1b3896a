#include <gtest/gtest.h>

#include <set>

#include "engine/scene/SceneManager.h"
#include "game/modes/zigzag/ZIRCarModel.h"
#include "game/modes/zigzag/ZIRGameController.h"
#include "game/modes/zigzag/ZIRShop.h"
#include "tests/support/EngineTest.h"
#include "vehicle/VehicleCatalog.h"

// The runner's scene as shipped: a car and a shop item for every vehicle of the catalogue, in
// the catalogue's order, each item with its own unlock key; only the first car owned at first.

class ZigzagSceneTest : public EngineTest {};

TEST_F(ZigzagSceneTest, EveryCatalogueVehicleIsACarAndAShopItemInTheSameOrder) {
    engine::SceneManager::SetFlow("mode");
    engine::SceneManager::Get()->LoadNow("Zigzag Parking");
    Frames(1);
    auto* gc = game::ZIRGameController::Live();
    auto* shop = engine::GameObject::FindObjectOfType<game::ZIRShop>(true);
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(shop, nullptr);
    const auto& all = vehicle::VehicleCatalog::All();
    ASSERT_EQ(gc->playerObjects.size(), all.size());
    ASSERT_EQ(shop->shopItems.size(), all.size());
    std::set<std::string> keys;
    int active = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        engine::GameObject* car = gc->playerObjects[i].get();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->GetComponent<game::ZIRCarModel>()->vehicle, all[i].name);
        EXPECT_EQ(car->tag, "Player");
        active += car->activeSelf();
        ASSERT_TRUE(shop->shopItems[i].itemButton);
        EXPECT_EQ(shop->shopItems[i].itemButton->name, all[i].name);
        EXPECT_EQ(shop->shopItems[i].lockState, i == 0 ? 1 : 0);
        keys.insert(shop->shopItems[i].prefKey);
    }
    EXPECT_EQ(active, 1);
    EXPECT_EQ(keys.size(), all.size()) << "each item keeps its own unlock key";
}
