/*
 * Checks that tweens move, scale, recolour, punch and shake objects over time and leave them in
 * the right state afterwards. A test starts a tween on a new object, runs frames through the
 * fixture, then reads the transform or colour back. Options are passed either as a TweenOptions
 * struct or as a list of named parameters, and both routes are covered. A small component defined
 * here gives colour tweens something to write to and completion callbacks an operation to call by
 * name.
 */
#include "engine/anim/ColorTargets.h"
#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace engine {

// A coloured widget stand-in, plugged into colour tweens the way the UI plugs its images.
class Swatch : public Behaviour {
public:
    Color color = Color::White();
    // A count rather than a flag, so that a second callback would be noticed.
    int arrived = 0;
    void Arrived() { ++arrived; }
};
// Makes the method reachable by its name, which is how the "oncomplete" parameter refers to it.
ENGINE_REFLECT(Swatch, Behaviour) { r.op("Arrived", &Swatch::Arrived); }
// The bool exists so that the registration runs as a static initialiser, before any test starts.
// The getter and setter are all that a colour tween gets to know about this type.
static const bool kSwatchColour = ColorTargets::Register<Swatch>(
    [](Swatch* s) { return s->color; }, [](Swatch* s, const Color& c) { s->color = c; });

}  // namespace engine

using namespace engine;

class TweenTest : public EngineTest {
protected:
    static void ExpectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};

TEST_F(TweenTest, MoveToReachesItsTargetAtTheTimeAndCallsBackOnce) {
    GameObject* go = Make("Box");
    int done = 0;
    TweenOptions o;
    o.ease = EaseType::Linear;
    o.onComplete = [&] { ++done; };
    Tween::MoveTo(go, {6.0f, 0.0f, 0.0f}, 1.0f, o);
    // The fixture runs 60 frames to the second, so 30 frames are half of this tween: 6 * 0.5 = 3.
    Frames(30);
    EXPECT_NEAR(go->transform()->position().x, 3.0f, 0.01f) << "linear: half way at half time";
    EXPECT_EQ(done, 0);
    Frames(30);
    ExpectVec(go->transform()->position(), {6.0f, 0.0f, 0.0f});
    EXPECT_EQ(done, 1);
    // Runs on for another half second, so a finished tween that was still being stepped would call
    // back again.
    Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::IsTweening(go));
}

TEST_F(TweenTest, NamedParametersAsGameCodePassesThem) {
    GameObject* go = Make("Btn");
    go->AddComponent<Swatch>();
    // Starting from zero with a target of one makes the scale equal to the eased value itself.
    go->transform()->SetLocalScale(glm::vec3(0.0f));
    Tween::ScaleTo(go, {{"scale", glm::vec3(1.0f)},
                        {"time", 0.5f},
                        {"easetype", "easeOutBack"},
                        {"delay", 0.25f},
                        {"oncomplete", "Arrived"}});
    Seconds(0.25);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.0f) << "still waiting out the delay";
    // The delay is over and 0.25 s of the 0.5 s tween has run. At its middle easeOutBack is about
    // 1.088, hence a scale above the target.
    Seconds(0.25);
    EXPECT_GT(go->transform()->localScale().x, 1.0f) << "easeOutBack overshoots past the middle";
    // Now at 0.8 s in all, just past the 0.25 s delay plus the 0.5 s tween.
    Seconds(0.3);
    ExpectVec(go->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(go->GetComponent<Swatch>()->arrived, 1) << "oncomplete by operation name";
}

TEST_F(TweenTest, PingPongGoesThereAndBackWithoutEnding) {
    GameObject* go = Make("Bay");
    // Each leg takes one second between scale 1 and 2, so the checks at 1, 1.5, 2 and 2.5 s expect
    // 2, 1.5, 1 and 1.5. The tolerance of 0.02 is a little over one frame's change, 1/60.
    Tween::ScaleTo(go, {{"scale", glm::vec3(2.0f)},
                        {"time", 1.0f},
                        {"easetype", "linear"},
                        {"looptype", "pingPong"}});
    Seconds(1.0);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 0.02f);
    Seconds(0.5);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 0.02f) << "on the way back";
    Seconds(0.5);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 0.02f);
    Seconds(0.5);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 0.02f) << "and out again";
    EXPECT_TRUE(Tween::IsTweening(go));
}

TEST_F(TweenTest, LoopRestartsFromTheStart) {
    GameObject* go = Make("Spin");
    Tween::MoveTo(go, {{"position", glm::vec3(0.0f, 4.0f, 0.0f)},
                       {"time", 1.0f},
                       {"easetype", "linear"},
                       {"looptype", "loop"}});
    // A quarter of the way into the second run: 4 * 0.25 = 1. A tween that had ended would stand
    // at 4, and one going back and forth at 3.
    Seconds(1.25);
    EXPECT_NEAR(go->transform()->position().y, 1.0f, 0.02f);
}

// One effect to run through the shared test body. Lambdas without captures convert to this plain
// function pointer, which gives all the effects the same four arguments.
struct PunchCase {
    const char* what;
    TweenId (*start)(GameObject*, const glm::vec3&, float, const TweenOptions&);
};

class PunchAndShake : public TweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchAndShake, EndsExactlyWhereItStarted) {
    GameObject* go = Make("Arrow");
    // No channel starts at its default, so an effect that ended by resetting to zero, identity or
    // one would be caught.
    go->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    go->transform()->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    go->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    const glm::vec3 p0 = go->transform()->localPosition();
    const glm::quat r0 = go->transform()->localRotation();
    const glm::vec3 s0 = go->transform()->localScale();
    GetParam().start(go, {0.3f, 5.0f, 0.3f}, 1.0f, {});
    Frames(6);
    // Compares all three channels because the test does not know which of them the effect drives.
    const bool moved = go->transform()->localPosition() != p0 ||
                       go->transform()->localRotation() != r0 ||
                       go->transform()->localScale() != s0;
    EXPECT_TRUE(moved) << GetParam().what << " does something on the way";
    // Brings the total to 1.1 s, past the one-second duration, so the last step has been applied.
    Seconds(1.0);
    // The comparison is exact on purpose. Adding and removing offsets frame by frame would leave
    // rounding errors behind, and repeated punches would make an object drift.
    EXPECT_EQ(go->transform()->localPosition(), p0) << GetParam().what;
    // The transform renormalises every rotation it is given, which may move the last bit.
    const glm::quat r1 = go->transform()->localRotation();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r1[i], r0[i], 1e-6f) << GetParam().what;
    EXPECT_EQ(go->transform()->localScale(), s0) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    All, PunchAndShake,
    ::testing::Values(
        PunchCase{"PunchPosition",
                  [](GameObject* g, const glm::vec3& a, float t, const TweenOptions& o) {
                      return Tween::PunchPosition(g, a, t, o);
                  }},
        PunchCase{"PunchRotation",
                  [](GameObject* g, const glm::vec3& a, float t, const TweenOptions& o) {
                      return Tween::PunchRotation(g, a, t, o);
                  }},
        PunchCase{"PunchScale",
                  [](GameObject* g, const glm::vec3& a, float t, const TweenOptions& o) {
                      return Tween::PunchScale(g, a, t, o);
                  }},
        PunchCase{"ShakePosition",
                  [](GameObject* g, const glm::vec3& a, float t, const TweenOptions& o) {
                      return Tween::ShakePosition(g, a, t, o);
                  }},
        PunchCase{"ShakeRotation",
                  [](GameObject* g, const glm::vec3& a, float t, const TweenOptions& o) {
                      return Tween::ShakeRotation(g, a, t, o);
                  }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TweenTest, ANewPunchOnTheSameChannelStillReturnsToTheFirstStart) {
    GameObject* go = Make("Car");
    Tween::PunchScale(go, glm::vec3(1.0f), 1.0f);
    Frames(5);
    // Five frames in, the scale is away from 1. If the second punch took that scale as its resting
    // value, the object would end up permanently the wrong size.
    Tween::PunchScale(go, glm::vec3(1.0f), 1.0f);
    Seconds(1.2);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPausedAndGameTimeOnesWait) {
    GameObject* game = Make("Game");
    GameObject* real = Make("Real");
    TweenOptions linear;
    linear.ease = EaseType::Linear;
    Tween::MoveTo(game, {10.0f, 0.0f, 0.0f}, 1.0f, linear);
    TweenOptions unscaled = linear;
    unscaled.ignoreTimeScale = true;
    Tween::MoveTo(real, {10.0f, 0.0f, 0.0f}, 1.0f, unscaled);
    // Set before any frame has run, so the game-time object must still be at exactly 0, while the
    // other covers 10 * 0.5 = 5.
    Time::SetTimeScale(0.0f);
    Seconds(0.5);
    EXPECT_EQ(game->transform()->position().x, 0.0f);
    EXPECT_NEAR(real->transform()->position().x, 5.0f, 0.1f);
    // The time scale is static and outlives the objects made here, so it is put back to normal.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, ATweenDiesWithItsObjectWithoutCallingBack) {
    GameObject* go = Make("Coin");
    bool called = false;
    TweenOptions o;
    o.onComplete = [&] { called = true; };
    Tween::MoveTo(go, glm::vec3(1.0f), 0.5f, o);
    Frames(2);
    Destroy(go);
    // Twice the length of the tween, so one that had outlived its object would have finished and
    // called back by now.
    Frames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, StopLeavesTheObjectWhereItWas) {
    GameObject* go = Make("Cam");
    Tween::MoveTo(go, glm::vec3(0.0f, 0.0f, 10.0f), 1.0f);
    Frames(10);
    // The tween uses the default ease, so the position is read here instead of being worked out.
    // Any later change, however small, fails the exact comparison.
    float z = go->transform()->position().z;
    Tween::Stop(go);
    Frames(30);
    EXPECT_EQ(go->transform()->position().z, z);
    EXPECT_FALSE(Tween::IsTweening(go));
}

TEST_F(TweenTest, ColorAndFadeDriveRegisteredColourTargetsOnTheObjectAndItsChildren) {
    GameObject* go = Make("Panel");
    auto* a = go->AddComponent<Swatch>();
    // The icon is a child of the panel, and the tween is started on the panel alone; it has to
    // find this swatch through the hierarchy.
    auto* b = Make("Icon", go->transform())->AddComponent<Swatch>();
    b->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    Tween::FadeTo(go, 0.0f, 0.5f, {});
    Seconds(0.6);
    EXPECT_EQ(a->color, Color(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(b->color, Color(1.0f, 0.0f, 0.0f, 0.0f)) << "fade keeps each colour, changes alpha";
    // The panel is fully transparent at this point. A colour tween drives alpha as well, so it
    // must bring it back to 1.
    Tween::ColorTo(go, {{"color", Color(0.0f, 1.0f, 0.0f, 1.0f)}, {"time", 0.5f}});
    Seconds(0.6);
    EXPECT_EQ(a->color, Color(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(TweenTest, MoveFromStartsAtTheGivenPointAndComesHome) {
    GameObject* go = Make("Panel");
    go->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    Tween::MoveFrom(go, {{"position", glm::vec3(0.0f, -5.0f, 0.0f)}, {"time", 0.5f}});
    // One frame is enough to show the jump: home is at y = 1, so a negative y can only come from
    // having started at -5.
    Frames(1);
    EXPECT_LT(go->transform()->position().y, 0.0f);
    Seconds(0.6);
    ExpectVec(go->transform()->position(), {0.0f, 1.0f, 0.0f});
}
