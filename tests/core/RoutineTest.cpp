/*
 * Checks coroutine routines and delayed calls by name: which clock they wait on, when they resume
 * and what ends them. The behaviour's routines raise a counter after their waits, so a test starts
 * them, lets time pass with Frames or Seconds, and reads the counters. A time scale of zero acts
 * as a pause, in which game-time waits stand still and real-time waits go on.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace engine {

class Sequencer : public Behaviour {
public:
    int gameSteps = 0, realSteps = 0, ticks = 0, children = 0;
    Routine GameWait(double s) {
        co_await WaitForSeconds{s};
        ++gameSteps;
    }
    Routine RealWait(double s) {
        co_await WaitForSecondsRealtime{s};
        ++realSteps;
    }
    Routine Child() {
        co_await WaitForNextFrame{};
        ++children;
    }
    Routine Parent() {
        co_await Child();
        co_await Child();
        ++gameSteps;
    }
    void Tick() { ++ticks; }
};
// Only Tick needs registering, because the delayed calls look it up by name; the routines are
// called directly.
ENGINE_REFLECT(Sequencer, Behaviour) { r.op("Tick", &Sequencer::Tick); }

}  // namespace engine

using namespace engine;

class RoutineTest : public EngineTest {
protected:
    // Initialised after the base fixture has been constructed, so Make can already be used here.
    Sequencer* seq = Make("S")->AddComponent<Sequencer>();
};

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    seq->StartRoutine(seq->GameWait(0.5));
    seq->StartRoutine(seq->RealWait(0.5));
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_EQ(seq->gameSteps, 0);
    EXPECT_EQ(seq->realSteps, 1);
    Time::SetTimeScale(1.0f);
    // The paused second counted for nothing, so the full 0.5 s is still to come; 0.55 s leaves a
    // little room for the frame step.
    Seconds(0.55);
    EXPECT_EQ(seq->gameSteps, 1);
}

// After a pause the two clocks differ: a real-time wait counts from real time, so a deadline
// taken from game time would already have passed when it starts.
TEST_F(RoutineTest, ARealTimeWaitStartedAfterAPauseWaitsItsFullTime) {
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    seq->StartRoutine(seq->RealWait(0.5));
    Seconds(0.4);
    EXPECT_EQ(seq->realSteps, 0) << "0.4 s of 0.5 s";
    Seconds(0.15);
    EXPECT_EQ(seq->realSteps, 1);
}

TEST_F(RoutineTest, BodyRunsAtOnceAndATinyWaitResumesOnTheNextFrame) {
    bool started = false;
    // The lambda is kept in a named local because its coroutine reads the captures through the
    // closure object, which must live until the routine has resumed.
    auto body = [&]() -> Routine {
        started = true;
        co_await WaitForSeconds{0.001};
        seq->gameSteps = 42;
    };
    seq->StartRoutine(body());
    EXPECT_TRUE(started);
    EXPECT_EQ(seq->gameSteps, 0);
    Frames(1);
    EXPECT_EQ(seq->gameSteps, 42);
}

TEST_F(RoutineTest, TheSameSequenceStartedTwiceRunsTwoCopies) {
    seq->StartRoutine(seq->GameWait(0.1));
    seq->StartRoutine(seq->GameWait(0.1));
    Seconds(0.2);
    EXPECT_EQ(seq->gameSteps, 2);
}

TEST_F(RoutineTest, NestedSequencesRunInOrder) {
    seq->StartRoutine(seq->Parent());
    // The first child starts at once and ends in this frame, and the second then starts within the
    // same frame. That is why two frames are enough for both children and the parent's last step.
    Frames(1);
    EXPECT_EQ(seq->children, 1);
    Frames(1);
    EXPECT_EQ(seq->children, 2);
    EXPECT_EQ(seq->gameSteps, 1);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObject) {
    Sequencer* other = Make("O")->AddComponent<Sequencer>();
    seq->StartRoutine(seq->GameWait(0.1));
    other->StartRoutine(other->GameWait(0.1));
    seq->gameObject()->SetActive(false);
    Destroy(other->gameObject());
    Seconds(0.5);
    // Reactivating and waiting past the original 0.1 s shows that the routine was ended, not just
    // held back.
    seq->gameObject()->SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(seq->gameSteps, 0) << "deactivation ended it for good";
    // Also covers the destroyed object's routine, whose own counter can no longer be read.
    EXPECT_EQ(rt->routines().count(), 0u);
}

TEST_F(RoutineTest, StopOneLeavesTheOther) {
    RoutineHandle a = seq->StartRoutine(seq->GameWait(0.1));
    seq->StartRoutine(seq->GameWait(0.1));
    seq->StopRoutine(a);
    EXPECT_FALSE(a.running());
    Seconds(0.2);
    EXPECT_EQ(seq->gameSteps, 1);
}

TEST_F(RoutineTest, RepeatingCallsByNameOnGameTime) {
    seq->InvokeRepeating("Tick", 0.5f, 0.25f);
    EXPECT_TRUE(seq->IsInvoking("Tick"));
    Seconds(0.45);
    EXPECT_EQ(seq->ticks, 0);
    // Brings the total to 1.05 s, past the third call and short of the next one at 1.25 s.
    Seconds(0.6);  // 0.5, 0.75, 1.0
    EXPECT_EQ(seq->ticks, 3);
    seq->CancelInvoke("Tick");
    Seconds(1.0);
    EXPECT_EQ(seq->ticks, 3);
    EXPECT_FALSE(seq->IsInvoking("Tick"));
    seq->Invoke("Tick", 0.2f);
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_EQ(seq->ticks, 3) << "delayed calls wait on game time";
}
