/*
 * Loads small scenes from JSON, lets the physics run and checks what the PhysicsProbe components
 * recorded about triggers and collisions. The parameterised tests play the same contact story once
 * with a trigger and once with a solid box, and the first compares whole logs with what Expected
 * builds from the number of physics steps taken. The ContactsTest cases check the details of one
 * collision from both sides, and layers set to ignore each other. Probe logs keep growing, so a
 * test clears them before a phase it wants to judge alone.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/physics/PhysicsProbe.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using Log = std::vector<std::string>;
class ContactsTest : public EngineTest {};

namespace {

// One scene for the parameterised tests, which look its objects up by the names "Fixed" and
// "Mover", so a new scene must use them too.
struct PairCase {
    const char* name;
    const char* scene;
    // Put in front of Enter, Stay and Exit to form the log entries, so it must match the probe's
    // wording exactly.
    const char* kind;  // "Trigger" or "Collision"
};

// A body ("Mover") touching a fixed collider ("Fixed") from the first step on: a ball at rest
// inside a trigger box, or a box resting on the ground.
const PairCase kPairCases[] = {
    {"Trigger", R"({"objects": [
        {"name": "Fixed", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
                                         {"type": "PhysicsProbe"}]},
        {"name": "Mover", "components": [{"type": "Rigidbody", "useGravity": false},
                                         {"type": "SphereCollider", "radius": 0.5},
                                         {"type": "PhysicsProbe"}]}]})",
     "Trigger"},
    {"Collision", R"({"objects": [
        {"name": "Fixed", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "PhysicsProbe"}]},
        {"name": "Mover", "position": [0, 0.5, 0],
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "PhysicsProbe"}]}]})",
     "Collision"},
};

class ContactEventsTest : public EngineTest, public ::testing::WithParamInterface<PairCase> {};

// Enter once, then one stay per step, nothing while the fixed side is off, enter again when it
// comes back still touching, exit once when the body leaves.
Log Expected(const std::string& kind, const std::string& other, int stays) {
    // Expected("Trigger", "Fixed", 2) gives "TriggerEnter Fixed" and then "TriggerStay Fixed"
    // twice.
    Log log{kind + "Enter " + other};
    for (int i = 0; i < stays; ++i) log.push_back(kind + "Stay " + other);
    return log;
}

}  // namespace

TEST_P(ContactEventsTest, EnterStayExitInOrderAndASwitchedOffColliderEndsQuietly) {
    const PairCase& c = GetParam();
    Load(Value::parse(c.scene));
    GameObject* fixed = GameObject::Find("Fixed");
    GameObject* mover = GameObject::Find("Mover");
    auto* fixedLog = fixed->GetComponent<PhysicsProbe>();
    auto* moverLog = mover->GetComponent<PhysicsProbe>();
    std::string kind = c.kind;

    // Stays come once per physics step, not once per frame, so the expected number is taken from
    // the step counter and not from the 10 frames.
    uint64_t before = Time::fixedStepCount();
    Frames(10);
    int steps = static_cast<int>(Time::fixedStepCount() - before);
    ASSERT_GE(steps, 5);
    // The first step gives the enter and each later one a stay: 6 steps make one enter and 5
    // stays.
    EXPECT_EQ(moverLog->log, Expected(kind, "Fixed", steps - 1));
    EXPECT_EQ(fixedLog->log, Expected(kind, "Mover", steps - 1)) << "both objects hear it";

    // Switched off mid-contact: no exit, and no stays while it is off.
    fixed->GetComponent<BoxCollider>()->SetEnabled(false);
    // In the collision scene the box has gravity and sinks while the ground is off. Three frames
    // are short enough for it to still overlap when the ground returns.
    Frames(3);
    EXPECT_EQ(moverLog->log, Expected(kind, "Fixed", steps - 1));

    // Back on while still overlapping: a fresh enter.
    moverLog->log.clear();
    fixed->GetComponent<BoxCollider>()->SetEnabled(true);
    // Counted afresh, since the enter belongs to the first step after the collider is back.
    before = Time::fixedStepCount();
    Frames(6);
    int again = static_cast<int>(Time::fixedStepCount() - before);
    EXPECT_EQ(moverLog->log, Expected(kind, "Fixed", again - 1));

    // Leaving: one exit, then silence.
    moverLog->log.clear();
    // With gravity off and the speed at zero the body stays where it is put, 30 units up, and
    // cannot fall back into contact during the check.
    mover->GetComponent<Rigidbody>()->useGravity = false;
    mover->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    mover->transform()->SetPosition({0.0f, 30.0f, 0.0f});
    Frames(6);
    EXPECT_EQ(moverLog->log, (Log{kind + "Exit Fixed"}));
}

TEST_P(ContactEventsTest, DeactivatingTheObjectOrDestroyingItEndsTheContactQuietly) {
    const PairCase& c = GetParam();
    Load(Value::parse(c.scene));
    GameObject* fixed = GameObject::Find("Fixed");
    auto* moverLog = GameObject::Find("Mover")->GetComponent<PhysicsProbe>();
    std::string kind = c.kind;
    Frames(3);
    // Proves there was a contact to end; without it, the silence checked below would mean nothing.
    ASSERT_FALSE(moverLog->log.empty());
    moverLog->log.clear();
    fixed->SetActive(false);
    Frames(3);
    EXPECT_EQ(moverLog->log, Log{});
    fixed->SetActive(true);
    Frames(2);  // at least one step
    ASSERT_FALSE(moverLog->log.empty());
    EXPECT_EQ(moverLog->log.front(), kind + "Enter Fixed");
    // Destroy takes effect at the end of the frame: that frame may still see it touching.
    Destroy(fixed);
    Frames(1);
    // Stays are allowed in this frame, so only an entry containing "Exit" fails. The log belongs
    // to the mover and remains readable after the fixed object is gone.
    for (const std::string& e : moverLog->log) EXPECT_EQ(e.find("Exit"), std::string::npos) << e;
    moverLog->log.clear();
    Frames(3);
    EXPECT_EQ(moverLog->log, Log{});
}

// Uses the case's name as the test suffix, so names must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Pairs, ContactEventsTest, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, BoxLandingOnAPlaneReportsItsCornersTheUpwardNormalAndTheImpactSpeed) {
    Load(Value::parse(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "PhysicsProbe"}]},
        {"name": "Crate", "position": [0, 2, 0],
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "PhysicsProbe"}]}]})"));
    auto* crate = GameObject::Find("Crate")->GetComponent<PhysicsProbe>();
    auto* ground = GameObject::Find("Ground")->GetComponent<PhysicsProbe>();
    // The crate's underside starts 1.5 m above the ground, a fall of about 0.55 s, which leaves
    // nearly a second for it to settle.
    Seconds(1.5);

    // Exactly one enter also means the crate did not bounce clear of the ground and land again.
    ASSERT_EQ(crate->enters.size(), 1u);
    const Collision& hit = crate->enters[0];
    EXPECT_EQ(hit.gameObject->name, "Ground");
    EXPECT_EQ(hit.rigidbody, nullptr) << "the ground is static";
    ASSERT_GE(hit.contactCount(), 1);
    // The ground is 1 high and centred at y = -0.5, so its top, where the contact points must lie,
    // is at y = 0.
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground toward the crate";
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    }
    // Dropped from 1.5 m: sqrt(2 g h) = 5.42 m/s, the ground rising toward the crate.
    EXPECT_NEAR(hit.relativeVelocity.y, 5.42f, 0.25f);

    // At rest, the four bottom corners.
    ASSERT_FALSE(crate->stays.empty());
    // The last stay is used because the crate has come to rest by then.
    const Collision& rest = crate->stays.back();
    ASSERT_EQ(rest.contactCount(), 4);
    // The corners lie at plus and minus 0.5 on x and z, so absolute values let one check serve all
    // four, in any order.
    for (const ContactPoint& p : rest.contacts) {
        EXPECT_NEAR(std::abs(p.point.x), 0.5f, 0.02f);
        EXPECT_NEAR(std::abs(p.point.z), 0.5f, 0.02f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
    }

    // The ground hears the same contact from its side.
    ASSERT_EQ(ground->enters.size(), 1u);
    // Here the other party is the crate, which has a body, and both the normal and the relative
    // velocity change sign.
    EXPECT_EQ(ground->enters[0].rigidbody, GameObject::Find("Crate")->GetComponent<Rigidbody>());
    EXPECT_NEAR(ground->enters[0].contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(ground->enters[0].relativeVelocity.y, -5.42f, 0.25f);
    EXPECT_NEAR(GameObject::Find("Crate")->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(ContactsTest, LayersTheTableKeepsApartPassThroughEachOtherSilently) {
    Layers::SetName(8, "Car");
    Layers::SetName(9, "Ghost");
    // Set before the scene loads, so the pair is already kept apart when the first step runs.
    Layers::SetCollision(8, 9, false);
    Load(Value::parse(R"({"objects": [
        {"name": "Road", "layer": 8, "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Zone", "layer": 8, "position": [5, 0, 0],
         "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
        {"name": "Ghost", "layer": 9, "position": [0, 2, 0],
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "PhysicsProbe"}]},
        {"name": "GhostInZone", "layer": 9, "position": [5, 0, 0],
         "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}, {"type": "PhysicsProbe"}]},
        {"name": "Solid", "position": [-5, 2, 0],
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "PhysicsProbe"}]}]})"));
    // In 1.5 s a free fall covers about 11 m, taking the ghost from y = 2 to about -9, while
    // landing would have left it at 0.5. The limit of -2 separates the two clearly.
    Seconds(1.5);
    EXPECT_LT(GameObject::Find("Ghost")->transform()->position().y, -2.0f)
        << "fell through the road";
    EXPECT_EQ(GameObject::Find("Ghost")->GetComponent<PhysicsProbe>()->log, Log{});
    // This sphere sits without gravity at the centre of the trigger from the start, so an empty
    // log shows that the layer table silences triggers as well as solid contacts.
    EXPECT_EQ(GameObject::Find("GhostInZone")->GetComponent<PhysicsProbe>()->log, Log{});
    EXPECT_NEAR(GameObject::Find("Solid")->transform()->position().y, 0.5f, 0.02f)
        << "default layer lands";
    // The counterpart to the empty logs: a probe in this same scene does record when its layer may
    // touch the road.
    ASSERT_FALSE(GameObject::Find("Solid")->GetComponent<PhysicsProbe>()->log.empty());
}
