/*
 * Pins down the order in which a behaviour's callbacks arrive and the moment at which object
 * changes take effect. A recording behaviour appends its label and the callback's name to one
 * static list, while updates are merely counted. Tests build objects through the fixture, let
 * frames pass, then compare the whole list with the expected sequence. Since the list outlives
 * each test, it is emptied when a fixture is built and, in some tests, again after the setup
 * frame. The last two tests turn to copying object trees and to transform maths.
 */
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "tests/support/EngineTest.h"

namespace engine {

// Records every callback it gets, in order, into one shared journal.
class Journal : public Behaviour {
public:
    // Static, so entries from different instances keep their relative order and stay readable
    // after the instance that wrote them is destroyed.
    static inline std::vector<std::string> log;
    std::string label = "J";
    void Awake() override { log.push_back(label + ".Awake"); }
    void OnEnable() override { log.push_back(label + ".OnEnable"); }
    void Start() override { log.push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { log.push_back(label + ".OnDestroy"); }
    int updates = 0;
};
// Registration lets scene data name this type and set its label, which the template test below
// depends on.
ENGINE_REFLECT(Journal, Behaviour) { r.field("label", &Journal::label); }

}  // namespace engine

using namespace engine;
using Log = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { Journal::log.clear(); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeTheFirstUpdate) {
    GameObject* go = Make("A");
    auto* j = go->AddComponent<Journal>();
    EXPECT_EQ(Journal::log, (Log{"J.Awake", "J.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal::log, (Log{"J.Awake", "J.OnEnable", "J.Start"}));
    EXPECT_EQ(j->updates, 1);
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndReactivationDoesNotAwakeAgain) {
    GameObject* parent = Make("P");
    GameObject* child = Make("C", parent->transform());
    // The label is set after AddComponent returns, so Awake and OnEnable have already been logged
    // under the default "J"; the clear below drops those entries.
    child->AddComponent<Journal>()->label = "C";
    Frames(1);
    Journal::log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Journal::log, (Log{"C.OnDisable"}));
    Frames(3);
    // The single update comes from the frame before the deactivation; the three frames after it
    // add none.
    EXPECT_EQ(child->GetComponent<Journal>()->updates, 1) << "no updates while the parent is off";
    parent->SetActive(true);
    EXPECT_EQ(Journal::log, (Log{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedToAnInactiveObjectWaitsForActivation) {
    GameObject* go = Make("Off");
    go->SetActive(false);
    auto* j = go->AddComponent<Journal>();
    Frames(2);
    EXPECT_TRUE(Journal::log.empty());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal::log, (Log{"J.Awake", "J.OnEnable", "J.Start"}));
    EXPECT_EQ(j->updates, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    GameObject* go = Make("Doomed");
    Make("Child", go->transform())->AddComponent<Journal>()->label = "K";
    // The raw pointer go must not be followed once the object is gone; the refs turn false
    // instead, so they can still be tested.
    Ref<GameObject> ref = go;
    Ref<Journal> childRef = go->transform()->GetChild(0)->gameObject()->GetComponent<Journal>();
    Frames(1);
    Journal::log.clear();
    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Journal::log, (Log{"K.OnDisable", "K.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTree) {
    Scene* s = Load({{"objects",
                      {{{"name", "Template"},
                        {"active", true},
                        {"components", {{{"type", "Journal"}, {"label", "T"}}}},
                        {"children", {{{"name", "Wheel"}, {"position", {1, 2, 3}}}}}}}}});
    GameObject* original = s->Find("Template");
    GameObject* copy = Instantiate(original, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->GetComponent<Journal>()->label, "T");
    EXPECT_EQ(copy->transform()->position(), glm::vec3(10, 0, 0));
    ASSERT_NE(copy->transform()->Find("Wheel"), nullptr);
    // The wheel's local (1, 2, 3) is added to the copy's (10, 0, 0), since the quaternion is the
    // identity (w comes first).
    EXPECT_EQ(copy->transform()->Find("Wheel")->position(), glm::vec3(11, 2, 3));
    EXPECT_NE(copy->transform()->Find("Wheel"), original->transform()->Find("Wheel"));
}

TEST_F(LifecycleTest, TransformPoseHierarchyAndEulerReadBack) {
    GameObject* p = Make("P");
    GameObject* c = Make("C", p->transform());
    c->transform()->SetLocalPosition({0, 0, 2});
    p->transform()->SetEulerAngles({0, 90, 0});
    // A positive yaw turns forward (+z) towards +x.
    EXPECT_NEAR(c->transform()->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90.0f, 1e-3f);
    p->transform()->SetEulerAngles({0, -90, 0});
    EXPECT_NEAR(c->transform()->eulerAngles().y, 270.0f, 1e-3f) << "angles read back in 0..360";
    GameObject* other = Make("O");
    other->transform()->SetPosition({5, 0, 0});
    // With the yaw at -90 the child stands at x = -2. Keeping the world pose under a parent at x =
    // 5 gives it a local x of -2 - 5 = -7.
    c->transform()->SetParent(other->transform(), true);
    EXPECT_NEAR(c->transform()->position().x, -2.0f, 1e-5f) << "world pose kept";
    // Passing false carries that local -7 over unchanged, so this time the world position is what
    // moves.
    c->transform()->SetParent(p->transform(), false);
    EXPECT_NEAR(c->transform()->localPosition().x, -7.0f, 1e-4f) << "local pose kept";
}
