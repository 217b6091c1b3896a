#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "tests/backend/BackendFixture.h"

using namespace engine;

namespace {

class ZigzagShopCoverTest : public OffscreenTest<1280, 720> {};

// Inactive screens are not found by path from the top; their canvas finds them.
GameObject* Screen(const char* name) {
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* t = canvas ? canvas->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

int PixelsThatDiffer(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const glm::u8vec4 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
            n += d > 3;
        }
    return n;
}

// The car shop opens over the game-over (or victory) screen and covers it: nothing of the
// screen behind (its red title, its buttons) shows between the shop's cars, so the shop looks
// the same whichever screen it was opened from, or none.
TEST_F(ZigzagShopCoverTest, NothingOfTheScreenBehindShowsThroughTheShop) {
    SceneManager::Get()->LoadNow("Zigzag Parking");
    Frames(30);
    GameObject* shop = Screen("Shop");
    ASSERT_NE(shop, nullptr);
    for (const char* behind : {"GameOver", "Victory"}) {
        SCOPED_TRACE(behind);
        GameObject* screen = Screen(behind);
        ASSERT_NE(screen, nullptr);
        screen->SetActive(true);
        shop->SetActive(true);
        Frames(60);  // both screens' entrances are over
        const Image over = Capture();
        screen->SetActive(false);
        Frames(2);
        const Image alone = Capture();
        EXPECT_EQ(PixelsThatDiffer(over, alone), 0);
        shop->SetActive(false);
    }
}

}  // namespace
