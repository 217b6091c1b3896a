#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/LevelData.h"
#include "game/modes/drawline/DrawlineGeometry.h"
#include "game/modes/drawline/DrawlineLevelData.h"
#include "game/modes/drawline/DrawlinePathSolver.h"

using game::DrawlineHurdle;
using game::DrawlineLevelData;
using game::DrawlinePathSolver;
namespace dl = game::drawline;

namespace {

constexpr int kLevels = 20;

DrawlineLevelData Open(glm::vec2 car, glm::vec2 bay) {
    DrawlineLevelData d;
    d.car = car;
    d.bay = bay;
    return d;
}

DrawlineHurdle Block(glm::vec2 c, glm::vec2 size, glm::vec2 travel = {}, float period = 0.0f) {
    DrawlineHurdle h;
    h.center = c;
    h.size = size;
    h.travel = travel;
    h.period = period;
    return h;
}

}  // namespace

// Every shipped level has a stroke that takes the car into its bay without touching a hurdle:
// the proof that each level can be won, rising in what it asks.
class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, HasAStrokeFromTheCarIntoTheBay) {
    DrawlineLevelData d = DrawlineLevelData::Load(DrawlineLevelData::FileFor(GetParam()));
    DrawlinePathSolver::Plan p = DrawlinePathSolver::Solve(d);
    ASSERT_TRUE(p.ok) << p.why;
    EXPECT_TRUE(p.drive.arrived);
    EXPECT_LT(p.drive.hitHurdle, 0);
    // The stroke starts on the car and ends on the sign, as a player's must.
    EXPECT_LT(glm::length(p.stroke.front() - d.car), 0.01f);
    glm::vec2 sign = d.bay + dl::Dir(d.bayHeading) * dl::kSignAlong;
    EXPECT_LT(glm::length(p.stroke.back() - sign), 0.01f);
    EXPECT_LT(p.drive.seconds, 20.0f) << "a level should drive in well under 20 s";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(0, kLevels));

TEST(DrawlineLevelFiles, TwentyLevelsAndNoMore) {
    EXPECT_EQ(engine::LevelData::Count("drawline"), kLevels);
}

TEST(DrawlineLevelFiles, ABadFieldNamesTheFileAndThePlace) {
    engine::LevelData doc(
        engine::Value::parse(R"({"car": {"x": 0, "z": "far"}, "bay": {"x": 0, "z": 5}})"),
        "levels/drawline/xx.json");
    try {
        DrawlineLevelData::From(doc);
        FAIL() << "a text where a number belongs must not load";
    } catch (const engine::DataError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("xx.json"), std::string::npos) << what;
        EXPECT_NE(what.find("car"), std::string::npos) << what;
    }
}

// What a stroke leaves on the ground: the pointer's places minus those over the car, coins
// and hurdles, a place with the x of the one before, and everything from the sign on.
TEST(DrawlineLinePoints, KeepsOnlyGroundPointsWithANewXUpToTheSign) {
    DrawlineLevelData d = Open({0, -8}, {0, 6});
    d.coins = {{3, 0}};
    d.hurdles = {Block({-3, 0}, {1, 1})};
    glm::vec2 sign = d.bay + glm::vec2(0, dl::kSignAlong);
    struct Case {
        const char* what;
        std::vector<glm::vec2> pointer;
        size_t kept;
    } cases[] = {
        {"on the car", {{0, -8}, {0.2f, -7.5f}}, 0},
        {"ground, new x each time", {{0, -8}, {1, -4}, {2, -3}, {3, -2}}, 3},
        {"straight up the screen", {{1, -4}, {1, -3}, {1, -2}, {1, -1}}, 1},
        {"over a coin and a hurdle", {{1, -4}, {3, 0}, {-3, 0}, {2, 1}}, 2},
        {"past the sign", {{1, -4}, {2, -3}, sign, {3, 9}, {4, 9}}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawlinePathSolver::LinePoints(d, c.pointer).size(), c.kept) << c.what;
}

TEST(DrawlinePointerSamples, AStraightRunUpTheScreenStillLeavesAPointEachFrame) {
    auto pointer = DrawlinePathSolver::PointerSamples({{0, -8}, {0, 4}}, 0.3f);
    DrawlineLevelData d = Open({0, -20}, {0, 20});  // nothing in the way
    EXPECT_EQ(DrawlinePathSolver::LinePoints(d, pointer).size(), pointer.size());
    EXPECT_EQ(pointer.back(), glm::vec2(0, 4));  // the stroke ends where it was asked to
}

TEST(DrawlineSimulateDrive, OnePointThePathEndsThereAndTheCarStays) {
    DrawlineLevelData d = Open({0, -8}, {0, 8});
    auto drive = DrawlinePathSolver::SimulateDrive(d, {{2, -5}});
    EXPECT_FALSE(drive.arrived);
    EXPECT_LT(drive.hitHurdle, 0);
    EXPECT_NEAR(drive.seconds, game::DrawlineSolveOptions{}.maxDriveSeconds, 0.1f);
}

TEST(DrawlineSimulateDrive, HurdlesStopTheCarWhereverTheirTrackTakesThem) {
    DrawlineLevelData d = Open({0, -8}, {0, 6});
    std::vector<glm::vec2> line;
    for (float z = -7.5f; z <= 8.0f; z += 0.3f) line.push_back({(line.size() % 2) * 0.01f, z});
    ASSERT_TRUE(DrawlinePathSolver::SimulateDrive(d, line).arrived) << "an open lot parks";
    struct Case {
        const char* what;
        DrawlineHurdle h;
    } cases[] = {
        {"in the way", Block({0, 0}, {2, 1})},
        {"a hair inside the car's half-width", Block({1.25f, 0}, {1, 1})},
        {"starts aside, slides across the way", Block({5, 0}, {1, 1}, {-6, 0}, 4)},
    };
    for (const Case& c : cases) {
        d.hurdles = {c.h};
        EXPECT_EQ(DrawlinePathSolver::SimulateDrive(d, line).hitHurdle, 0) << c.what;
    }
}

TEST(DrawlineSolver, GoesRoundAWallThroughItsGapAndFetchesTheCoins) {
    DrawlineLevelData d = Open({-5, -9}, {5, 7});
    // A wall across the lot with one gap of 3 m at x 0.
    d.hurdles = {Block({-5.1f, 0}, {7, 1}), Block({5.1f, 0}, {7, 1})};
    d.coins = {{-5, -4}, {0, 3}};
    auto p = DrawlinePathSolver::Solve(d);
    ASSERT_TRUE(p.ok) << p.why;
    EXPECT_EQ(p.drive.coins.size(), 2u);
    bool throughGap = false;
    for (glm::vec2 q : p.line)
        throughGap = throughGap || (std::abs(q.y) < 0.5f && std::abs(q.x) < 1.5f);
    EXPECT_TRUE(throughGap);
}

TEST(DrawlineSolver, SaysSoWhenTheBayCannotBeReached) {
    DrawlineLevelData d = Open({0, -9}, {0, 7});
    d.hurdles = {Block({0, 0}, {20, 1})};  // wall to wall
    auto p = DrawlinePathSolver::Solve(d);
    EXPECT_FALSE(p.ok);
    EXPECT_FALSE(p.why.empty());
}
