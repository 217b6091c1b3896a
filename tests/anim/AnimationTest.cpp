/*
 * Tests clip playback through Animation and state changes through Animator, on small scenes parsed
 * from JSON. The Animation tests share one two-second clip that moves a child, drives a component
 * field, switches another child off and calls two operations. Each test sets up the state,
 * advances game time with Seconds or Frames, then compares poses, fields and recorded calls with
 * values worked out from the keys. Tolerances leave room for time moving in whole frames.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace engine {

// A target for the clip's events and field track. It logs calls in order, with the time for
// AttachChild and the received argument for Raise, so one list can prove count, order and
// parameter.
class FenceEvents : public Behaviour {
public:
    std::vector<std::pair<std::string, double>> calls;
    float level = 0.0f;
    void AttachChild() { calls.push_back({"AttachChild", Time::time()}); }
    void Raise(float by) { calls.push_back({"Raise", by}); }
};
// The clip refers to the field and operations by these strings, so they must match the names in
// the JSON.
ENGINE_REFLECT(FenceEvents, Behaviour) {
    r.field("level", &FenceEvents::level);
    r.op("AttachChild", &FenceEvents::AttachChild).op("Raise", &FenceEvents::Raise);
}

}  // namespace engine

using namespace engine;

class AnimationTest : public EngineTest {
protected:
    // Loads the shared scene without starting the clip, so a test can change speed or wrap mode
    // before Play. Deck climbs from 0 to 4 and level from 0 to 10 over 2 s, Fence goes inactive at
    // 1 s, and the events sit at 1 s and 1.5 s.
    GameObject* Carrier() {
        Load(Value::parse(R"({"objects": [{"name": "Carrier",
          "components": [{"type": "FenceEvents"}, {"type": "Animation", "clip": "Lift",
            "playAutomatically": false,
            "clips": [{"name": "Lift", "length": 2,
              "tracks": [{"path": "Deck", "property": "position", "keys": [[0, 0,0,0], [2, 0,4,0]]},
                         {"property": "FenceEvents.level", "keys": [[0, 0], [2, 10]]},
                         {"path": "Fence", "property": "active", "keys": [[0, 1], [1, 0]]}],
              "events": [{"time": 1, "function": "AttachChild"},
                         {"time": 1.5, "function": "Raise", "parameter": "2.5"}]}]}],
          "children": [{"name": "Deck"}, {"name": "Fence"}]}]})"));
        return GameObject::Find("Carrier");
    }
};

TEST_F(AnimationTest, PlaysKeyframedTracksOnChildrenFieldsAndActivity) {
    GameObject* go = Carrier();
    auto* anim = go->GetComponent<Animation>();
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_TRUE(anim->Play("Lift"));
    // A quarter of the clip: Deck is at 4 * 0.25 = 1 and level at 10 * 0.25 = 2.5, while Fence,
    // whose track steps instead of blending, is still on.
    Seconds(0.5);
    EXPECT_NEAR(go->transform()->Find("Deck")->localPosition().y, 1.0f, 0.05f);
    EXPECT_NEAR(go->GetComponent<FenceEvents>()->level, 2.5f, 0.1f);
    EXPECT_TRUE(go->transform()->Find("Fence")->gameObject()->activeSelf());
    Seconds(1.0);
    EXPECT_FALSE(go->transform()->Find("Fence")->gameObject()->activeSelf())
        << "stepped off at 1 s";
    EXPECT_TRUE(anim->IsPlaying("Lift"));
    // 2.1 s in all, just past the clip's end.
    Seconds(0.6);
    EXPECT_FALSE(anim->isPlaying()) << "a clip played once ends by itself";
    EXPECT_NEAR(go->transform()->Find("Deck")->localPosition().y, 4.0f, 1e-4f)
        << "and rests on its last key";
}

TEST_F(AnimationTest, EventsCallTheirOperationOnceAtTheirTime) {
    GameObject* go = Carrier();
    auto* ev = go->GetComponent<FenceEvents>();
    double started = Time::time();
    go->GetComponent<Animation>()->Play("Lift");
    // Runs a second beyond the end, so an event fired twice would show up in the count.
    Seconds(3.0);
    // Stops the test here on a wrong count, before the indexing below could run out of range.
    ASSERT_EQ(ev->calls.size(), 2u);
    EXPECT_EQ(ev->calls[0].first, "AttachChild");
    // An event is noticed on a frame, so it may come up to one frame of 1/60 s late; the rest
    // absorbs rounding.
    EXPECT_NEAR(ev->calls[0].second - started, 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(ev->calls[1].first, "Raise");
    EXPECT_DOUBLE_EQ(ev->calls[1].second, 2.5) << "numeric parameter sent as a number";
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    GameObject* go = Carrier();
    auto* anim = go->GetComponent<Animation>();
    anim->GetState("Lift")->speed = -1.0f;
    anim->Play("Lift");
    // Played backwards from 2 s, the clip stands at 1.5 s, where Deck is at 3.
    Seconds(0.5);
    EXPECT_NEAR(go->transform()->Find("Deck")->localPosition().y, 3.0f, 0.05f);
    // After 2.1 s the clip has passed its start, so Deck rests on the first key, at 0.
    Seconds(1.6);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(go->transform()->Find("Deck")->localPosition().y, 0.0f, 1e-4f);
    auto& calls = go->GetComponent<FenceEvents>()->calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "Raise") << "events come in reverse order too";
}

TEST_F(AnimationTest, SampleAtPutsAPoseWithoutPlaying) {
    GameObject* go = Carrier();
    auto* anim = go->GetComponent<Animation>();
    // Halfway through the clip, so Deck is at 2 without a frame having passed.
    anim->SampleAt("Lift", 1.0f);
    EXPECT_NEAR(go->transform()->Find("Deck")->localPosition().y, 2.0f, 1e-4f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->GetClip("Lift")->Duration(), 2.0f);
}

TEST_F(AnimationTest, LoopingClipWrapsAndFiresItsEventEveryCycle) {
    GameObject* go = Carrier();
    auto* anim = go->GetComponent<Animation>();
    anim->GetState("Lift")->wrapMode = WrapMode::Loop;
    anim->Play("Lift");
    // Two full cycles of 2 s plus 1.1 s, just enough to pass the event a third time.
    Seconds(5.1);
    EXPECT_TRUE(anim->isPlaying());
    int attaches = 0;
    for (auto& c : go->GetComponent<FenceEvents>()->calls) attaches += c.first == "AttachChild";
    EXPECT_EQ(attaches, 3) << "at 1 s, 3 s and 5 s";
}

// Covers the transition table: the first entry gives no value and fires on true, the second asks
// for false, and the third has no "from", so it applies in whatever state the animator is.
TEST_F(AnimationTest, AnimatorStatesParametersAndTransitions) {
    Load(Value::parse(R"({"objects": [{"name": "Trainer", "components": [{"type": "Animator",
        "clips": [{"name": "idle", "wrapMode": "Loop", "tracks": [{"property": "position", "keys": [[0, 0,0,0], [1, 0,0,0]]}]},
                  {"name": "wave", "tracks": [{"property": "position", "keys": [[0, 0,1,0], [1, 0,2,0]]}]},
                  {"name": "yahoo", "length": 0.5}],
        "states": [{"name": "idle"}, {"name": "waving", "clip": "wave"}, {"name": "yahoo"}],
        "transitions": [{"from": "idle", "to": "waving", "parameter": "waving"},
                        {"from": "waving", "to": "idle", "parameter": "waving", "value": false},
                        {"to": "yahoo", "parameter": "yahoo"}]}]}]})"));
    auto* a = GameObject::Find("Trainer")->GetComponent<Animator>();
    EXPECT_EQ(a->currentState(), "idle") << "starts in the first state";
    EXPECT_FALSE(a->GetBool("waving"));
    a->SetBool("waving", true);
    // The wave clip rises from 1 to 2 in 1 s, so half a second in gives 1.5.
    Seconds(0.5);
    EXPECT_EQ(a->currentState(), "waving");
    EXPECT_NEAR(a->transform()->position().y, 1.5f, 0.05f);
    a->SetBool("waving", false);
    Frames(2);
    EXPECT_EQ(a->currentState(), "idle");
    // Enters the state directly although the parameter is still false. The animator is switched
    // off before another frame runs, so the transition back to idle gets no chance to move the
    // pose being compared.
    EXPECT_TRUE(a->Play("waving"));
    a->SetEnabled(false);
    float y = a->transform()->position().y;
    Seconds(0.5);
    EXPECT_EQ(a->transform()->position().y, y) << "switched off: the pose freezes";
    a->SetEnabled(true);
    a->SetBool("yahoo", true);
    Frames(2);
    EXPECT_EQ(a->currentState(), "yahoo") << "from any state";
    // An unknown state name is refused with false.
    EXPECT_FALSE(a->Play("nope"));
}
