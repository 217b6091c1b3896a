/*
 * Checks the rules of the escape lot on plain data, with no scene loaded. Text grids go through
 * EscapeLot::Parse, which either rejects them or yields a lot whose start() state is fed to
 * EscapeSolver. Apply makes one move and returns a new state, and Solve returns a move list that
 * the tests replay through Apply. Most rule and solver cases share one small grid, so a change to
 * it shifts the expected coordinates and move counts. The last tests read the level data itself
 * through EscapeLevelManager.
 */
#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "game/modes/escape/EscapeLevelManager.h"
#include "game/modes/escape/EscapeSolver.h"

using namespace game;

namespace {

EscapeLot Lot(std::vector<std::string> rows) { return EscapeLot::Parse(rows, "fixture"); }

// Two cars across the player's row, each with an exit above it; a long car along the bottom.
const std::vector<std::string> kFixture = {
    "###E#E##", "#..A.B.#", "#PPA.B.E", "#......#", "#.CCC..#", "E......#", "########",
};

// The result indexes both cars() and an EscapeState, which keep the same order. A letter absent
// from the grid gives -1, and callers index with it unchecked, so pass only letters the grid
// contains.
int Car(const EscapeLot& lot, char letter) {
    for (size_t i = 0; i < lot.cars().size(); ++i)
        if (lot.cars()[i].letter == letter) return static_cast<int>(i);
    return -1;
}

}  // namespace

struct BadGrid {
    const char* why;
    std::vector<std::string> rows;
    const char* message;  // a piece of the error
};

class EscapeLotParse : public ::testing::TestWithParam<BadGrid> {};

TEST_P(EscapeLotParse, RejectsWithAMessageThatNamesTheFault) {
    const BadGrid& g = GetParam();
    try {
        EscapeLot::Parse(g.rows, "lot.json");
        FAIL() << g.why << ": accepted";
    } catch (const engine::DataError& e) {
        // The message must carry the source name given to Parse as well as the fault, so that a
        // bad level can be traced to its data.
        EXPECT_NE(std::string(e.what()).find("lot.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(g.message), std::string::npos)
            << g.why << ": " << e.what();
    }
}

// The fragments are matched against Parse's wording, so rewording an error means changing its row
// here. The grid with the player along z also lacks an exit on the right, so the axis has to be
// reported before the exit.
INSTANTIATE_TEST_SUITE_P(
    Grids, EscapeLotParse,
    ::testing::Values(
        BadGrid{"ragged", {"#####", "#PP.E", "####"}, "every row needs 5"},
        BadGrid{"no player", {"#####", "#AA.E", "#####"}, "no player's car"},
        BadGrid{"player along z", {"##E##", "#.P.#", "#.P.#", "#####"}, "along a row"},
        BadGrid{"no way out", {"#####", "#PP.#", "#####"}, "exit 'E' in the right-hand border"},
        BadGrid{"left exit in the player's row", {"#####", "EPP.E", "#####"}, "no barrier"},
        BadGrid{"rival in the player's row", {"######", "#PPAAE", "######"}, "player's exit"},
        BadGrid{"broken car", {"######", "#PP..E", "#A.A.#", "######"}, "straight unbroken"},
        BadGrid{"one-cell car", {"#####", "#PP.E", "#.A.#", "#####"}, "two cells"},
        BadGrid{"stray character", {"#####", "#PPxE", "#####"}, "found 'x'"},
        BadGrid{"exit in a corner", {"E####", "#PP.E", "#####"}, "corners"}));

TEST(EscapeLot, PlacesCarsOnTheirCellsAndReadsThemBack) {
    EscapeLot lot = Lot(kFixture);
    ASSERT_EQ(lot.width(), 6);
    ASSERT_EQ(lot.height(), 5);
    const int p = lot.playerIndex(), a = Car(lot, 'A'), c = Car(lot, 'C');
    EXPECT_TRUE(lot.cars()[p].alongX);
    EXPECT_FALSE(lot.cars()[a].alongX);
    EXPECT_EQ(lot.cars()[c].length, 3);
    // Row 0 is the top of the text and the far end of the lot (largest z).
    EXPECT_FLOAT_EQ(lot.CellCentre(0, 0).z, 13.5f);
    // CellCentre takes row, then column. The values fit cells of 3 units: column 5 is centred at
    // 5.5 * 3 = 16.5, and row 0 of 5 at 4.5 * 3 = 13.5.
    EXPECT_FLOAT_EQ(lot.CellCentre(4, 5).x, 16.5f);
    for (int car : {p, a, c})
        for (int pos : {0, 1, 2}) EXPECT_EQ(lot.LaneOf(car, lot.CarCentre(car, pos)), pos);
    // Three cells span 9 units and the car is 1 shorter, which leaves a gap between cars in
    // touching cells.
    EXPECT_FLOAT_EQ(lot.CarLength(c), 8.0f);
}

struct RuleCase {
    const char* why;
    char car;
    bool forward;
    int expected;  // lane coordinate after the move, kGone, or kNoMove
};
// Stands for the empty optional Apply returns when the car cannot move at all; it lies outside the
// lane coordinates 0 to 3 expected below.
constexpr int kNoMove = -999;

class EscapeRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EscapeRule, DrivesUntilBlockedOrOut) {
    const RuleCase& rc = GetParam();
    EscapeLot lot = Lot(kFixture);
    auto after = EscapeSolver::Apply(lot, lot.start(), {Car(lot, rc.car), rc.forward});
    if (rc.expected == kNoMove) {
        EXPECT_FALSE(after.has_value()) << rc.why;
        return;
    }
    ASSERT_TRUE(after.has_value()) << rc.why;
    EXPECT_EQ((*after)[Car(lot, rc.car)], rc.expected) << rc.why;
    // Nothing else moves.
    for (size_t i = 0; i < after->size(); ++i) {
        if (static_cast<int>(i) != Car(lot, rc.car)) {
            EXPECT_EQ((*after)[i], lot.start()[i]) << rc.why;
        }
    }
}

// A lane coordinate is the car's leftmost column or topmost row, so driving up lowers it. A goes
// from 0 to 1 and then covers rows 1 and 2, stopped by C in row 3. B passes to the right of C and
// ends at 3, on rows 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Moves, EscapeRule,
    ::testing::Values(RuleCase{"up through the exit above", 'A', true, EscapeLot::kGone},
                      RuleCase{"down until the long car", 'A', false, 1},
                      RuleCase{"already against the blocker", 'P', true, kNoMove},
                      RuleCase{"against the wall", 'P', false, kNoMove},
                      RuleCase{"right to the wall: no exit in that row", 'C', true, 3},
                      RuleCase{"left to the wall", 'C', false, 0},
                      RuleCase{"down to the wall, the row below is free", 'B', false, 3}));

TEST(EscapeRule, ThePlayerWinsByLeavingToTheRight) {
    // Forward takes the player out and wins; backward only slides it to the wall.
    EscapeLot lot = Lot({"######", "#..PPE", "#.QQ.#", "######"});
    EscapeState s = lot.start();
    auto out = EscapeSolver::Apply(lot, s, {lot.playerIndex(), true});
    ASSERT_TRUE(out);
    EXPECT_TRUE(EscapeSolver::Won(lot, *out));
    auto back = EscapeSolver::Apply(lot, s, {lot.playerIndex(), false});
    ASSERT_TRUE(back);
    // The player starts at column 2 and slides over two free cells to column 0.
    EXPECT_EQ((*back)[lot.playerIndex()], 0);
}

TEST(EscapeSolver, FindsAShortestWayOut) {
    EscapeLot lot = Lot(kFixture);
    EscapeSolution s = EscapeSolver::Solve(lot);
    ASSERT_TRUE(s.solved);
    // Two blockers out through their exits (or A down past the long car), then the player.
    ASSERT_EQ(s.moves.size(), 3u);
    EXPECT_EQ(s.moves.back(), (EscapeMove{lot.playerIndex(), true}));
    // Replaying from the start proves each move legal in the state the previous one left, which
    // the move count alone would not show.
    EscapeState at = lot.start();
    for (const EscapeMove& m : s.moves) {
        auto next = EscapeSolver::Apply(lot, at, m);
        ASSERT_TRUE(next);
        at = *next;
    }
    EXPECT_TRUE(EscapeSolver::Won(lot, at));
    EXPECT_GT(s.statesExplored, 3u);
}

TEST(EscapeSolver, ReportsALotWithNoWayOut) {
    // The blocker runs the full height of the lot and has no exit.
    EscapeLot lot = Lot({"######", "#..A.#", "#PPA.E", "#..A.#", "######"});
    EscapeSolution s = EscapeSolver::Solve(lot);
    EXPECT_FALSE(s.solved);
    EXPECT_TRUE(s.moves.empty());
    // No car can move here, so the start may be the only state explored.
    EXPECT_GE(s.statesExplored, 1u);
}

TEST(EscapeSolver, SolvesFromAStateHalfWayThrough) {
    EscapeLot lot = Lot(kFixture);
    EscapeState s = *EscapeSolver::Apply(lot, lot.start(), {Car(lot, 'A'), true});
    EscapeSolution rest = EscapeSolver::Solve(lot, s);
    ASSERT_TRUE(rest.solved);
    EXPECT_EQ(rest.moves.size(), 2u);
    // Only the car is checked, not the direction: B clears the player's row either up through its
    // exit or down to rows 3 and 4.
    EXPECT_EQ(rest.moves.front().car, Car(lot, 'B'));
}

TEST(EscapeLevels, ALevelNameMustNameAFolderAndAnExistingNumber) {
    EXPECT_THROW(EscapeLevelManager::ReadLot("escape"), engine::DataError);
    EXPECT_THROW(EscapeLevelManager::ReadLot("escape/x1"), engine::DataError);
    EXPECT_THROW(EscapeLevelManager::ReadLot("escape/99"), engine::DataError);
    EXPECT_NO_THROW(EscapeLevelManager::ReadLot("escape/00"));
}

// The shipped levels: every one solvable, rising from two blockers to ten moves and more.
TEST(EscapeLevels, EveryLevelSolvesAndTheyGrowHarder) {
    int previous = 0;
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "escape/%02d", i);
        SCOPED_TRACE(name);
        EscapeLot lot = EscapeLevelManager::ReadLot(name);
        EscapeSolution s = EscapeSolver::Solve(lot);
        ASSERT_TRUE(s.solved);
        int par = static_cast<int>(s.moves.size());
        // Par is the length of a shortest solution; neighbouring levels may share a par, but it
        // may not drop.
        EXPECT_GE(par, previous);
        if (i == 0) {
            EXPECT_LE(par, 3);
        }
        if (i == 19) {
            EXPECT_GE(par, 10);
        }
        EXPECT_EQ(s.moves.back().car, lot.playerIndex());
        previous = par;
    }
}
