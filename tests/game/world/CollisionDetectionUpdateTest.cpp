// Obstacles of the parking levels: one bar per obstacle however often it is touched, the hit
// that finds no bar left fails the level, and the bar goes after the effects in real time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MenuSession.h"
#include "game/gameplay/HitDialogue.h"
#include "game/gameplay/UiManager.h"
#include "game/world/CollisionDetectionUpdate.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Value;

// Hits are delivered by calling the handler directly, so no test waits for a car to reach a cone.
// Results are read from three places that must agree: the static UiManager::damage, the active
// flags of the bars and the Failed panel.
class ObstacleTest : public EngineTest {
protected:
    // Tests with a table of rows call this again by hand for each row, so it has to renew
    // everything a row depends on: session, logged events and scene. The rows also rely on damage
    // being back at 5 afterwards.
    void SetUp() override {
        game::MenuSession::modeName = "Basic Parking";
        // Levels count from zero here, while the event text expected below ends in 1 for this same
        // level.
        game::MenuSession::LevelNum = 0;
        sdk::AnalyticsSdk::Clear();
        Value bars = Value::array(), barRefs = Value::array(), cones = Value::array();
        for (int i = 0; i < 6; ++i) {
            bars.push_back({{"name", "B" + std::to_string(i)}});
            barRefs.push_back("Bars/B" + std::to_string(i));
        }
        // Cone i stands at x = 3i, which Hit uses again for its contact point. C7 alone has
        // isScaleUp off, so the timing test can compare a cone with the scale effect to one
        // without it.
        for (int i = 0; i < 8; ++i)
            cones.push_back(
                {{"name", "C" + std::to_string(i)},
                 {"position", Value::array({i * 3.0, 0, 10})},
                 {"components", Value::array({{{"type", "MeshRenderer"}, {"mesh", "traffic_cone"}},
                                              {{"type", "CollisionDetectionUpdate"},
                                               {"scaleUpTime", 0.25},
                                               {"shakeTime", 0.4},
                                               {"isScaleUp", i != 7}}})}});
        // Failed and Remark start inactive, so finding one active later means the game switched it
        // on.
        Load({{"objects",
               Value::array({{{"name", "Bars"}, {"children", bars}},
                             {{"name", "Failed"}, {"active", false}},
                             {{"name", "Remark"},
                              {"active", false},
                              {"components",
                               Value::array({{{"type", "HitDialogue"}, {"scaleUpTime", 0.4}}})}},
                             {{"name", "Ui"},
                              {"components", Value::array({{{"type", "UiManager"},
                                                            {"damageBars", barRefs},
                                                            {"failedPanel", "Failed"},
                                                            {"hitDialogue", "Remark"}}})}},
                             {{"name", "Player"}, {"tag", "Player"}},
                             {{"name", "Cones"}, {"children", cones}}})}});
        Frames(2);
    }
    // The contact lies at the cone's own x and 0.3 above the ground; the remark test derives its
    // expected position from these numbers. Neither lookup is checked for null, so cone must be 0
    // to 7 and `by` must name an object of the scene.
    void Hit(int cone, const char* by = "Player") {
        engine::Collision c;
        c.gameObject = rt->activeScene()->Find(by);
        engine::ContactPoint p;
        p.point = {cone * 3.0f, 0.3f, 10.0f};
        c.contacts.push_back(p);
        rt->activeScene()
            ->Find("Cones/C" + std::to_string(cone))
            ->GetComponent<game::CollisionDetectionUpdate>()
            ->OnCollisionEnter(c);
    }
    // Counts the bars' own active flags and not the damage counter, so a counter and a display
    // that drift apart are noticed.
    int BarsShown() {
        int n = 0;
        for (int i = 0; i < 6; ++i)
            n += rt->activeScene()->Find("Bars/B" + std::to_string(i))->activeSelf();
        return n;
    }
    bool Failed() { return rt->activeScene()->Find("Failed")->activeSelf(); }
};

// Damage starts at 5 with six bars, so it runs one behind the display. Hits 0, 1, 0, 1 touch two
// different cones: 5 - 2 = 3 damage left and 6 - 2 = 4 bars. After five cones damage is 0 with one
// bar showing; the sixth takes that bar and fails the level.
TEST_F(ObstacleTest, EachObstacleCostsOneBarAndTheSixthFails) {
    struct Row {
        std::vector<int> hits;  // cone indices, one second apart
        int damage, barsShown;
        int failedEvents;
    } rows[] = {
        {{0, 0}, 4, 5, 0},
        {{0, 1, 0, 1}, 3, 4, 0},
        {{0, 1, 2, 3, 4}, 0, 1, 0},
        {{0, 1, 2, 3, 4, 5}, 0, 0, 1},
        {{0, 1, 2, 3, 4, 5, 6}, 0, 0, 2},  // a further obstacle fails again
        {{0, 1, 2, 3, 4, 5, 5}, 0, 0, 1},  // the same one does not
    };
    for (const Row& r : rows) {
        SetUp();
        for (int c : r.hits) {
            Hit(c);
            // One second outlasts the 0.85 s of effects, so this hit's bar is gone before the next
            // hit and before the counts are read.
            Seconds(1.0);
        }
        SCOPED_TRACE(r.hits.size());
        EXPECT_EQ(game::UiManager::damage, r.damage);
        EXPECT_EQ(BarsShown(), r.barsShown);
        EXPECT_EQ(Failed(), r.failedEvents > 0);
        EXPECT_EQ(sdk::AnalyticsSdk::Count("Basic Parking Mode Level Failed :   1"),
                  r.failedEvents);
    }
}

// No time passes between the hits, so the second arrives while the first bar is still on screen.
// Each hit must claim its own bar at once, or both would remove the same one and leave five.
TEST_F(ObstacleTest, TwoObstaclesHitTogetherTakeTheirOwnBars) {
    Hit(0);
    Hit(1);
    Seconds(1.0);
    EXPECT_EQ(game::UiManager::damage, 3);
    EXPECT_EQ(BarsShown(), 4);
}

TEST_F(ObstacleTest, OnlyThePlayersCarCounts) {
    Hit(0, "Ui");
    Seconds(1.0);
    EXPECT_EQ(game::UiManager::damage, 5);
    EXPECT_FALSE(
        GameObject::Find("Cones/C0")->GetComponent<game::CollisionDetectionUpdate>()->hitted);
}

TEST_F(ObstacleTest, TheBarGoesAfterTheEffectsInRealTimeEvenWhileTheGameIsHalted) {
    // scaleUpTime 0.25 + 0.2 + shakeTime 0.4 = 0.85 s, with or without the effects.
    struct Row {
        float timeScale;
        int cone;
    } rows[] = {{1.0f, 0}, {0.0f, 0}, {1.0f, 7}, {0.0f, 7}};
    for (const Row& r : rows) {
        SetUp();
        // Set after SetUp so that the scene's first frames run at normal speed; only the hit and
        // its effects see the halted clock.
        engine::Time::SetTimeScale(r.timeScale);
        Hit(r.cone);
        // The checks at 0.8 s and 0.9 s enclose the expected 0.85 s.
        Seconds(0.8);
        SCOPED_TRACE(r.cone);
        EXPECT_EQ(BarsShown(), 6);
        Seconds(0.1);
        EXPECT_EQ(BarsShown(), 5);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(ObstacleTest, TheHitRemarkPopsUpAboveTheContactAndGoesAfterSixSeconds) {
    Hit(2);
    Frames(1);
    GameObject* remark = nullptr;
    for (game::HitDialogue* d : GameObject::FindObjectsOfType<game::HitDialogue>())
        remark = d->gameObject();
    ASSERT_NE(remark, nullptr);
    // Cone 2's contact is at (6, 0.3, 10), so the remark keeps its x and sits 0.5 higher: 0.3 +
    // 0.5 = 0.8.
    EXPECT_NEAR(remark->transform()->position().y, 0.8f, 1e-4f);
    EXPECT_NEAR(remark->transform()->position().x, 6.0f, 1e-4f);
    // The Ref turns false once the object is destroyed, which the raw pointer could not tell.
    engine::Ref<GameObject> ref = remark;
    Seconds(5.9);
    EXPECT_TRUE(ref);
    Seconds(0.4);
    EXPECT_FALSE(ref);
}

}  // namespace
