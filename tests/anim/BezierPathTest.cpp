/*
 * Checks distance queries on a Bezier path and the component that carries an object along one.
 * Several tests share one straight 10 m path on the x axis, so an expected coordinate is simply
 * the distance asked for. A table of cases covers distances outside the path. The follower tests
 * then run frames and compare distance travelled and object position with speed times time.
 */
#include "engine/anim/BezierPath.h"
#include "engine/anim/PathFollower.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class BezierPathTest : public EngineTest {
protected:
    // A straight 10 m path along +x, written as explicit segments (handles on the line).
    BezierPath* Straight() {
        auto* p = Make("Path")->AddComponent<BezierPath>();
        // The four points make one cubic segment: start, two handles, end. The handles are not at
        // exact thirds, so the curve parameter and the distance differ: at t = 0.25 the curve is
        // at x = 2.406, not 2.5. A query that used distance / length as the parameter would miss
        // the 1e-3 tolerance.
        p->controlMode = BezierControlMode::Segments;
        p->points = {{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}};
        return p;
    }
};

TEST_F(BezierPathTest, StraightPathHasItsLengthAndPointsAtDistances) {
    BezierPath* p = Straight();
    EXPECT_NEAR(p->length(), 10.0f, 1e-3f);
    EXPECT_NEAR(p->GetPointAtDistance(2.5f).x, 2.5f, 1e-3f);
    glm::vec3 dir = p->GetDirectionAtDistance(5.0f);
    EXPECT_NEAR(dir.x, 1.0f, 1e-4f);
    glm::vec3 fwd = p->GetRotationAtDistance(5.0f) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(fwd.x, 1.0f, 1e-4f) << "the rotation faces along the path";
}

struct EndCase {
    const char* name;
    EndOfPathInstruction end;
    float distance;
    float expectedX;
};

class PathEnds : public BezierPathTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PathEnds, DistancesBeyondTheEndFollowTheInstruction) {
    BezierPath* p = Straight();
    EXPECT_NEAR(p->GetPointAtDistance(GetParam().distance, GetParam().end).x, GetParam().expectedX,
                1e-3f);
}

// Loop wraps by the 10 m length: 13 gives 3 and -2 gives 8. Reverse folds over a 20 m round trip:
// 13 gives 20 - 13 = 7, and 21 is 1 m into the next trip. Stop clamps to 0 or 10.
INSTANTIATE_TEST_SUITE_P(
    All, PathEnds,
    ::testing::Values(EndCase{"LoopPastTheEnd", EndOfPathInstruction::Loop, 13.0f, 3.0f},
                      EndCase{"LoopBeforeTheStart", EndOfPathInstruction::Loop, -2.0f, 8.0f},
                      EndCase{"ReversePastTheEnd", EndOfPathInstruction::Reverse, 13.0f, 7.0f},
                      EndCase{"ReverseTwiceOver", EndOfPathInstruction::Reverse, 21.0f, 1.0f},
                      EndCase{"StopPastTheEnd", EndOfPathInstruction::Stop, 13.0f, 10.0f},
                      EndCase{"StopBeforeTheStart", EndOfPathInstruction::Stop, -1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BezierPathTest, ReversingFacesBackOnTheWayHome) {
    BezierPath* p = Straight();
    EXPECT_NEAR(p->GetDirectionAtDistance(13.0f, EndOfPathInstruction::Reverse).x, -1.0f, 1e-4f);
}

TEST_F(BezierPathTest, AutomaticControlsPassThroughEveryAnchorAndLocalPathsMoveWithTheObject) {
    auto* p = Make("Curve")->AddComponent<BezierPath>();
    p->points = {{0, 0, 0}, {5, 0, 5}, {10, 0, 0}};
    // Lifts the object after the points are set, so the anchor (5, 0, 5) must show up at (5, 2, 5)
    // in the vertices.
    p->transform()->SetPosition({0, 2, 0});
    const auto& v = p->vertices();
    bool passes = false;
    for (const auto& q : v) passes |= glm::length(q - glm::vec3(5, 2, 5)) < 0.05f;
    EXPECT_TRUE(passes);
    // Each chord is sqrt(50) = 7.07 m, 14.14 m together, so a curve through all three anchors is
    // longer than 14.
    EXPECT_GT(p->length(), 14.0f) << "longer than the chords' straight line";
    EXPECT_NEAR(p->GetPointAtDistance(0.0f).y, 2.0f, 1e-4f);
}

TEST_F(BezierPathTest, PathDataLoadsFromTheScene) {
    Load(Value::parse(R"({"objects": [
        {"name": "Exit", "components": [{"type": "BezierPath", "controlMode": "Segments",
          "points": [[0,0,0],[0,0,2],[0,0,4],[0,0,6]]}]},
        {"name": "Car", "components": [{"type": "PathFollower", "pathCreator": "Exit",
          "speed": 3, "endOfPathInstruction": "Stop"}]}]})"));
    auto* f = GameObject::Find("Car")->GetComponent<PathFollower>();
    ASSERT_NE(f->pathCreator.get(), nullptr);
    Seconds(1.0);
    EXPECT_NEAR(f->distanceTravelled, 3.0f, 0.06f);
    EXPECT_NEAR(f->transform()->position().z, 3.0f, 0.06f);
    // Three seconds at 3 m/s would be 9 m, past the 6 m path. The follower is at rest by now, so
    // the tolerance can be far tighter than the one used in motion.
    Seconds(2.0);
    EXPECT_NEAR(f->transform()->position().z, 6.0f, 1e-3f) << "stops at the end";
}

TEST_F(BezierPathTest, FollowerDefaultsToFiveAndPauseFreezesIt) {
    BezierPath* p = Straight();
    auto* f = Make("Car")->AddComponent<PathFollower>();
    EXPECT_EQ(f->speed, 5.0f);
    f->pathCreator = p;
    Seconds(1.0);
    float x = f->transform()->position().x;
    EXPECT_NEAR(x, 5.0f, 0.1f);
    f->pause = true;
    Seconds(1.0);
    EXPECT_EQ(f->transform()->position().x, x);
    f->pause = false;
    // Half a second at 5 m/s adds 2.5 m; making up the paused second would add 7.5. The total
    // stays short of the 10 m end, so the end instruction plays no part.
    Seconds(0.5);
    EXPECT_NEAR(f->transform()->position().x, x + 2.5f, 0.1f) << "resumes where it stood";
}
