/*
 * Checks particles, lines, lights and shadow settings through their public calls, moving the
 * engine's clock with Seconds and Frames. The particle tests start from one stopped emitter, so
 * each particle counted was asked for by the test. The light is built from scene data, while the
 * shadow settings are changed in code and read back through the console. The last test shows a
 * reset of those settings only when it runs after the one that changes them.
 */
#include "engine/console/ConsoleExpr.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/QualitySettings.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class EffectsTest : public EngineTest {
protected:
    // With a life of 1 s and a speed of 4, the expected heights and counts can be worked out by
    // hand.
    ParticleSystem* Burst() {
        auto* p = Make("Confetti")->AddComponent<ParticleSystem>();
        p->Stop(true);
        p->startLifetime = 1.0f;
        p->startSpeed = 4.0f;
        return p;
    }
};

TEST_F(EffectsTest, EmitGivesExactlyNParticlesThatDieAfterTheirLifetime) {
    ParticleSystem* p = Burst();
    p->Emit(100);
    EXPECT_EQ(p->particleCount(), 100);
    EXPECT_EQ(p->totalEmitted(), 100);
    Seconds(0.5);
    EXPECT_EQ(p->particleCount(), 100) << "not playing: no more are made";
    // Halfway through its life a particle has flown about 4 * 0.5 = 2 units; the limit of 1.5
    // leaves room for the slant of the cone.
    for (const auto& q : p->particles()) {
        EXPECT_GT(q.position.y, 1.5f) << "they fly up the cone";
        EXPECT_LT(q.color.a, 0.6f) << "and fade";
    }
    Seconds(0.6);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(EffectsTest, PlayingEmitsAtItsRateAndStopLetsTheLastOnesLive) {
    ParticleSystem* p = Burst();
    p->rateOverTime = 30.0f;
    p->Play();
    Seconds(0.5);
    // 30 per second for 0.5 s makes 15, give or take one for where the frames fall.
    EXPECT_NEAR(static_cast<int>(p->totalEmitted()), 15, 1);
    EXPECT_TRUE(p->isPlaying());
    p->Stop();
    // The oldest particle is about half a second into its 1 s life, so none can expire during the
    // next frame and the count must hold.
    int alive = p->particleCount();
    Frames(1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), alive);
    // Emit works on a stopped system too, but the particles still alive count toward maxParticles.
    p->Emit(5000);
    EXPECT_EQ(p->particleCount(), p->maxParticles);
}

TEST_F(EffectsTest, LineRendererPointsSetAndReadBack) {
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(2, {4, 0, 0});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), glm::vec3(4, 0, 0));
    line->SetPosition(7, {1, 1, 1});  // outside: ignored
    EXPECT_EQ(line->positionCount(), 3);
    line->useWorldSpace = false;
    line->transform()->SetPosition({0, 1, 0});
    // With world space off, the points follow the object: (4, 0, 0) moved by (0, 1, 0).
    EXPECT_EQ(line->WorldPositions()[2], glm::vec3(4, 1, 0));
    line->SetPositionCount(1);
    EXPECT_EQ(line->positionCount(), 1);
}

TEST_F(EffectsTest, LightAndShadowQualityFromDataAndCode) {
    Load(Value::parse(R"({"objects": [{"name": "Sun", "rotation": [50, 0, 0],
        "components": [{"type": "Light", "intensity": 0.5, "shadows": "Hard"}]}]})"));
    Light* sun = Light::Sun();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
    EXPECT_EQ(sun->shadows, LightShadows::Hard);
    EXPECT_LT(sun->direction().y, 0.0f) << "pitched down toward the ground";
    QualitySettings::SetShadows(ShadowQuality::Hard);
    QualitySettings::SetShadowResolution(ShadowResolution::Low);
    QualitySettings::SetShadowDistance(10.0f);
    ConsoleExpr e;
    EXPECT_EQ(e.Evaluate("quality.shadows"), "Hard");
    EXPECT_EQ(e.Evaluate("quality.shadowDistance"), 10.0f);
}

TEST_F(EffectsTest, QualityStartsFreshInANewProcess) {
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Soft)
        << "the previous test's change is gone";
}
