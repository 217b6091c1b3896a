// The parking bay: the car's first touch completes the level whatever its speed or heading,
// holds the car (dead in the training bay, rotation only elsewhere), books the win once, and
// leads through the celebration to the great-job and cleared panels.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MenuSession.h"
#include "game/world/DestinationTrigger.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Value;

// The car starts at z = -20 without gravity, away from the bay, so the touches under test are
// those made through Enter.
class BayTest : public EngineTest {
protected:
    // Has to run before the other helpers, since `bay` is null until then. Calling it again loads
    // a new scene and fetches `bay` anew, as a pointer from the previous scene must not be reused.
    // Levels count from zero: finishing the default level 2 is expected to leave 3 in the mode's
    // unlock key.
    void Build(const std::string& mode, bool basic, int level = 2) {
        game::MenuSession::modeName = mode;
        game::MenuSession::LevelNum = level;
        sdk::AnalyticsSdk::Clear();
        Value stars = Value::array(), starRefs = Value::array();
        for (int i = 0; i < 5; ++i) {
            stars.push_back({{"name", "S" + std::to_string(i)}, {"active", false}});
            starRefs.push_back("Stars/S" + std::to_string(i));
        }
        // The stars and both panels start inactive, so Shown turning true is the celebration's
        // doing. The clip length of 1 s is the first term of the timeline checked in the last
        // test.
        Load({{"objects",
               Value::array(
                   {{{"name", "Stars"}, {"children", stars}},
                    {{"name", "Great"}, {"active", false}},
                    {{"name", "Cleared"}, {"active", false}},
                    {{"name", "Ui"},
                     {"components", Value::array({{{"type", "UiManager"},
                                                   {"stars", starRefs},
                                                   {"greatJobPanel", "Great"},
                                                   {"clearedPanel", "Cleared"}}})}},
                    {{"name", "Car"},
                     {"tag", "Player"},
                     {"position", Value::array({0, 1, -20})},
                     {"components", Value::array({{{"type", "Rigidbody"}, {"useGravity", false}},
                                                  {{"type", "BoxCollider"}}})}},
                    {{"name", "Other"}, {"components", Value::array({{{"type", "BoxCollider"}}})}},
                    {{"name", "Bay"},
                     {"components", Value::array({{{"type", "BoxCollider"}, {"isTrigger", true}},
                                                  {{"type", "DestinationTrigger"},
                                                   {"isBasicParking", basic},
                                                   {"parkingClipLength", 1.0}}})}}})}});
        Frames(2);
        bay = rt->activeScene()->Find("Bay")->GetComponent<game::DestinationTrigger>();
    }
    // Calls the handler directly, so it gets through even after the first touch has disabled the
    // bay's collider. A second Enter therefore tests that the handler itself refuses to complete
    // twice.
    void Enter(const char* who = "Car") {
        bay->OnTriggerEnter(rt->activeScene()->Find(who)->GetComponent<engine::Collider>());
    }
    engine::Rigidbody* Car() {
        return rt->activeScene()->Find("Car")->GetComponent<engine::Rigidbody>();
    }
    bool Shown(const std::string& path) { return rt->activeScene()->Find(path)->activeSelf(); }
    game::DestinationTrigger* bay = nullptr;
};

// The rows cover a standing car, a fast one, a sideways one, one facing backward and one on a
// diagonal. Speed and heading are set before the touch, so a condition on either in the handler
// would fail a row.
TEST_F(BayTest, TheFirstTouchCompletesAtAnySpeedAndHeading) {
    struct Row {
        glm::vec3 velocity;
        float yaw;
    } rows[] = {
        {{0, 0, 0}, 0}, {{0, 0, 25}, 0}, {{-12, 0, 3}, 90}, {{0, 0, -6}, 180}, {{4, 0, 4}, 37}};
    for (const Row& r : rows) {
        Build("Basic Parking", false);
        Car()->SetVelocity(r.velocity);
        Car()->transform()->SetRotation(glm::angleAxis(glm::radians(r.yaw), glm::vec3(0, 1, 0)));
        Enter();
        EXPECT_TRUE(bay->completed);
        EXPECT_EQ(PlayerPrefs::GetInt("BPLevelsUnlocked"), 3);
    }
}

// The two holds exclude each other: a kinematic car must not have FreezeRotation as its
// constraints, and a car with locked rotation must stay non-kinematic. Comparing with == also
// rules out a frozen position in addition to the rotation.
TEST_F(BayTest, TheTrainingBayHaltsTheCarTheOthersLockItsRotation) {
    struct Row {
        const char* mode;
        bool basic, kinematic;
        const char* key;
    } rows[] = {{"Basic Parking", true, true, "BPLevelsUnlocked"},
                {"Advanced Parking", false, false, "APLevelsUnlocked"},
                {"One Touch Parking", false, false, "OTLevelsUnlocked"}};
    for (const Row& r : rows) {
        Build(r.mode, r.basic);
        Enter();
        SCOPED_TRACE(r.mode);
        EXPECT_EQ(Car()->isKinematic(), r.kinematic);
        EXPECT_EQ(Car()->constraints() == engine::RigidbodyConstraints::FreezeRotation,
                  !r.kinematic);
        EXPECT_FALSE(bay->GetComponent<engine::Collider>()->enabled());
        EXPECT_EQ(PlayerPrefs::GetInt(r.key), 3);
    }
}

// The other object enters first, to show that it neither completes the level nor uses up the one
// completion. Level 4 is reported as 5, and the event text has to match to the letter, spacing
// included.
TEST_F(BayTest, ItBooksOnceAndOnlyForThePlayersCar) {
    Build("Advanced Parking", false, 4);
    Enter("Other");
    EXPECT_FALSE(bay->completed);
    Enter();
    Enter();
    // A few frames pass so that a second booking delayed to a later frame would still show in the
    // coins and the event count.
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 500);
    EXPECT_EQ(sdk::AnalyticsSdk::Count("Advabced Parking Mode Level Completed :  5"), 1);
}

// DS has no booking, yet the bay still completes and the celebration runs to its end. HasKey is
// stricter than reading the sum, because it also notices a zero being written.
TEST_F(BayTest, AModeOutsideTheTableCelebratesWithoutBooking) {
    Build("DS", false);
    Enter();
    EXPECT_TRUE(bay->completed);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    Seconds(7.2);
    EXPECT_TRUE(Shown("Cleared"));
}

TEST_F(BayTest, TheCelebrationCountsThreeBurstsThenStarsThenTheClearedPanel) {
    Build("One Touch Parking", false);
    Enter();
    // Sign clip 1 s, three bursts 1 s apart, then stars 0.2 s apart, 2 s, the cleared panel.
    Seconds(3.9);
    // At 3.9 s the bursts of 2 s and 3 s have been counted; the third is due at 4 s and brings the
    // great-job panel and the first star with it.
    EXPECT_EQ(bay->timer, 2);
    EXPECT_FALSE(Shown("Great"));
    Seconds(0.2);
    EXPECT_EQ(bay->timer, 3);
    EXPECT_TRUE(Shown("Great"));
    EXPECT_TRUE(Shown("Stars/S0"));
    EXPECT_FALSE(Shown("Stars/S1"));
    Seconds(0.2);
    EXPECT_TRUE(Shown("Stars/S1"));
    // This brings the clock to 6.95 s. The stars come at 4.0, 4.2, 4.4, 4.6 and 4.8 s; one more
    // 0.2 s step and the 2 s wait put the cleared panel at 7.0 s, between this check and the next
    // at 7.15 s.
    Seconds(2.65);
    EXPECT_TRUE(Shown("Stars/S4"));
    EXPECT_FALSE(Shown("Cleared"));
    Seconds(0.2);
    EXPECT_TRUE(Shown("Cleared"));
}

}  // namespace
