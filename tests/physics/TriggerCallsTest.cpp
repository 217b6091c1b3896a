/*
 * Checks trigger zones whose scene data lists operations to call on other components. Tests build
 * a scene from text around their own call list, load it and, where the load should succeed, drive
 * a tagged car through the goal. The listener exposes its methods as named operations and appends
 * one line per call, so order and arguments can be compared as text. The last test feeds in faulty
 * call lists and reads the error that the load raises.
 */
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace engine {

// What a level manager would be: operations a goal zone calls.
class ZoneListener : public Behaviour {
public:
    std::vector<std::string> heard;
    // A null object is written as "?" instead of being dereferenced.
    void Reached(GameObject* who) { heard.push_back("Reached " + (who ? who->name : "?")); }
    void Left(GameObject* who) { heard.push_back("Left " + (who ? who->name : "?")); }
    void Score(int points) { heard.push_back("Score " + std::to_string(points)); }
    void Finish() { heard.push_back("Finish"); }
};
// These strings are what a call's "op" is matched against, so changing one breaks scene data that
// uses it, while renaming the C++ method does not.
ENGINE_REFLECT(ZoneListener, Behaviour) {
    r.op("Reached", &ZoneListener::Reached).op("Left", &ZoneListener::Left);
    r.op("Score", &ZoneListener::Score).op("Finish", &ZoneListener::Finish);
}

}  // namespace engine

using namespace engine;

namespace {

// Both arguments are spliced in as members of the TriggerCalls component. `calls` follows a comma
// added here and must not start with one; `extra` comes directly after the tag and must bring its
// own leading comma.
std::string Scene(const std::string& calls, const std::string& extra = "") {
    return R"({"objects": [
        {"name": "Manager", "components": [{"type": "ZoneListener"}]},
        {"name": "Goal", "position": [0, 0, 10], "components": [
            {"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true},
            {"type": "TriggerCalls", "tag": "Player")" +
           extra + ", " + calls + R"(}]},
        {"name": "Car", "tag": "Player", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
        {"name": "Cone", "position": [3, 0, 0], "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})";
}

class TriggerCallsTest : public EngineTest {
protected:
    // Both bodies drive through the goal along z at 10 m/s: in at about 0.8 s, out at 1.2 s.
    void DriveThrough() {
        for (const char* name : {"Car", "Cone"})
            GameObject::Find(name)->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
        // At 10 m/s the car covers 20 m, well beyond the goal, which spans z = 8 to 12, so both
        // entry and exit have happened.
        Seconds(2.0);
    }
    // The reference points into the listener, so it is valid only while the loaded scene keeps
    // that component.
    std::vector<std::string>& Heard() {
        return GameObject::Find("Manager")->GetComponent<ZoneListener>()->heard;
    }
};

TEST_F(TriggerCallsTest, EntryAndExitCallTheWiredOperationsForTheTaggedObjectOnly) {
    Load(Value::parse(Scene(R"("onEnter": [
            {"target": "Manager", "type": "ZoneListener", "op": "Reached"},
            {"target": "Manager", "type": "ZoneListener", "op": "Score", "arg": 100}],
        "onExit": [{"target": "Manager", "type": "ZoneListener", "op": "Left"}])")));
    DriveThrough();
    // Calls run in list order. Reached and Left have no "arg" in the data, so they receive the
    // object that crossed the zone, while Score receives its 100.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Reached Car", "Score 100", "Left Car"}))
        << "the cone carries no Player tag";
}

TEST_F(TriggerCallsTest, OnceRunsTheEntryListTheFirstTimeOnly) {
    Load(Value::parse(
        Scene(R"("onEnter": [{"target": "Manager", "type": "ZoneListener", "op": "Finish"}])",
              R"(, "once": true)")));
    DriveThrough();
    auto* car = GameObject::Find("Car");
    // Puts the car back before the goal so that it enters a second time; without "once" a second
    // Finish would be heard.
    car->transform()->SetPosition({0, 0, 0});
    DriveThrough();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Finish"}));
}

// A call without a target finds the first live one of its type when it runs: how a level file
// or a shared prop reaches the manager of the scene it is placed in.
TEST_F(TriggerCallsTest, ACallWithoutATargetReachesTheLiveComponentOfItsType) {
    Load(Value::parse(Scene(R"("onEnter": [{"type": "ZoneListener", "op": "Score", "arg": 5}])")));
    DriveThrough();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Score 5"}));
}

// The checks of a call list are made when the scene loads, with the place that is wrong.
TEST_F(TriggerCallsTest, ABadCallStopsTheLoadAndSaysWhere) {
    // Each row pairs one faulty call with text the message must contain: an unknown type, an
    // unknown operation, three unsuitable arguments, a target that is not in the scene, and a call
    // with neither target nor type.
    struct Row {
        const char* call;
        const char* says;
    } rows[] = {
        {R"({"target": "Manager", "type": "Nobody", "op": "Finish"})",
         "unknown component type \"Nobody\""},
        {R"({"target": "Manager", "type": "ZoneListener", "op": "Win"})",
         "has no operation \"Win\""},
        {R"({"target": "Manager", "type": "ZoneListener", "op": "Finish", "arg": 1})",
         "Finish takes no argument, not a number"},
        {R"({"target": "Manager", "type": "ZoneListener", "op": "Score", "arg": "lots"})",
         "Score takes int, not a text"},
        {R"({"target": "Manager", "type": "ZoneListener", "op": "Reached", "arg": 2})",
         "Reached takes object, not a number"},
        {R"({"target": "Nowhere", "type": "ZoneListener", "op": "Finish"})", "Nowhere"},
        {R"({"op": "Finish"})", "a call needs a \"target\", or a \"type\""},
    };
    for (const Row& r : rows) {
        // Stays empty when the load throws nothing, so a faulty call that is accepted fails both
        // checks below.
        std::string err;
        try {
            Load(Value::parse(Scene(std::string(R"("onEnter": [)") + r.call + "]")));
        } catch (const DataError& e) {
            err = e.what();
        }
        EXPECT_NE(err.find(r.says), std::string::npos) << r.call << " said: " << err;
        // TriggerCalls is the goal's second component, hence index 1; reordering the components in
        // Scene would change this path.
        EXPECT_NE(err.find("components[1].onEnter"), std::string::npos) << err;
    }
}

}  // namespace
