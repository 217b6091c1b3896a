#include <climits>

#include "engine/core/Log.h"
#include "game/core/LevelProgress.h"
#include "tests/support/EngineTest.h"

using engine::PlayerPrefs;

class PlayerPrefsCounterTest : public EngineTest {};

// Counters stop at the int limits instead of wrapping; every ordinary sum stays exact.
TEST_F(PlayerPrefsCounterTest, CountersAddWithSaturation) {
    struct Row {
        int start, delta, expected;
    };
    const Row rows[] = {{5, 3, 8},
                        {-5, 3, -2},
                        {0, 0, 0},
                        {INT_MAX - 10, 100, INT_MAX},
                        {INT_MAX, 1, INT_MAX},
                        {INT_MIN + 5, -100, INT_MIN},
                        {INT_MAX, INT_MIN, -1},
                        {INT_MIN, -1, INT_MIN}};
    for (const Row& r : rows) {
        PlayerPrefs::SetInt("Money", r.start);
        EXPECT_EQ(PlayerPrefs::AddInt("Money", r.delta), r.expected) << r.start << " + " << r.delta;
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), r.expected);
    }
    EXPECT_EQ(PlayerPrefs::AddInt("Absent", 7, 3), 10)
        << "an absent counter starts from its default";
}

TEST_F(PlayerPrefsCounterTest, AWinOnAHugeBalanceKeepsTheBalanceAtTheTop) {
    PlayerPrefs::SetInt("Coins", INT_MAX - 50);
    game::LevelProgress::Complete("Basic Parking", 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), INT_MAX);
}

// An index from a save that points outside its list reads as the nearest valid one, with a line
// in the log; indexes inside the list read exactly.
TEST_F(PlayerPrefsCounterTest, SavedIndexesAreRangeChecked) {
    struct Row {
        int saved, count, expected;
        bool logged;
    };
    const Row rows[] = {{0, 5, 0, false}, {4, 5, 4, false},      {5, 5, 4, true},
                        {-3, 5, 0, true}, {INT_MAX, 2, 1, true}, {2, 0, 0, false}};
    for (const Row& r : rows) {
        PlayerPrefs::SetInt("SelectedCar", r.saved);
        engine::Log::Info("TEST", "marker");
        EXPECT_EQ(PlayerPrefs::GetIndex("SelectedCar", 0, r.count), r.expected)
            << r.saved << " of " << r.count;
        EXPECT_EQ(engine::Log::Last().find("\"SelectedCar\" holds") != std::string::npos, r.logged)
            << r.saved;
    }
}
