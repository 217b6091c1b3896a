/*
 * Checks what winning a level does to the saved progress, the coins, the session's level and the
 * analytics events, mode by mode. Complete takes the mode's text and a level counted from 0, and
 * its effects are read back from PlayerPrefs, MenuSession and AnalyticsSdk. Each mode has its own
 * key prefix, such as BP or DS, in front of LevelsUnlocked and Completed. The expected sums count
 * on preferences that start empty. The last test stands apart and checks which scene each mode
 * opens.
 */
#include <gtest/gtest.h>

#include "game/core/LevelProgress.h"
#include "game/core/MenuSession.h"
#include "game/core/ModeTable.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "tests/support/EngineTest.h"

using engine::PlayerPrefs;
using game::LevelProgress;
using game::MenuSession;

class LevelProgressTest : public EngineTest {};

TEST_F(LevelProgressTest, WinningTheNextLevelRaisesBothKeysAndPays) {
    PlayerPrefs::SetInt("BPLevelsUnlocked", 3);
    PlayerPrefs::SetInt("BPCompleted", 2);
    // Level 3 was the newest one open, so the win opens 4. It pays 400 coins, and the replay of
    // level 1 below pays 200, which brings the total to 600: 100 times the level's 1-based number.
    auto out = LevelProgress::Complete("Basic Parking", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("BPLevelsUnlocked"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("BPCompleted"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 400);
    EXPECT_EQ(out.coinsAdded, 400);

    // Replaying an earlier level moves neither key but pays again.
    out = LevelProgress::Complete("Basic Parking", 1);
    EXPECT_FALSE(out.unlockedRaised);
    EXPECT_FALSE(out.completedRaised);
    EXPECT_EQ(PlayerPrefs::GetInt("BPLevelsUnlocked"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("BPCompleted"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 600);
}

// Completed is the end of a run without gaps: with 2 stored, a win on 3 would raise it, but 5
// skips 3 and 4. The unlock key has no such condition and goes from 5 to 6.
TEST_F(LevelProgressTest, AWinBeyondTheUnbrokenRunUnlocksButDoesNotMarkCompleted) {
    PlayerPrefs::SetInt("OTLevelsUnlocked", 5);
    PlayerPrefs::SetInt("OTCompleted", 2);
    LevelProgress::Complete("One Touch Parking", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("OTLevelsUnlocked"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("OTCompleted"), 2);
}

TEST_F(LevelProgressTest, FreshInstallFirstWinStartsTheRunAtZero) {
    LevelProgress::Complete("Advanced Parking", 0);
    EXPECT_EQ(PlayerPrefs::GetInt("APLevelsUnlocked"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("APCompleted"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
}

TEST_F(LevelProgressTest, LastDrivingSchoolLevelUnlocksAllAndNextWraps) {
    PlayerPrefs::SetInt("DSLevelsUnlocked", 9);
    PlayerPrefs::SetInt("DSCompleted", 8);
    MenuSession::LevelNum = 9;
    LevelProgress::Complete("DS", 9);
    // The unlock key may go one past the last level, 9, so 10 means all are open; NextLevel wraps
    // to 0 instead of following it.
    EXPECT_EQ(PlayerPrefs::GetInt("DSLevelsUnlocked"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("DSCompleted"), 9);
    EXPECT_EQ(MenuSession::LevelNum, 9) << "driving modes advance only through their next action";
    EXPECT_EQ(LevelProgress::NextLevel("DS", 9), 0);
}

// One mode that moves the session on by itself: the text given to Complete, the prefix of its keys
// and the event text, to which the 1-based level is added.
struct PuzzleCase {
    const char* mode;
    const char* prefix;
    const char* event;
};

class PuzzleModeProgress : public EngineTest, public ::testing::WithParamInterface<PuzzleCase> {};

TEST_P(PuzzleModeProgress, AdvancesTheSessionLevelAfterTheEventAndPaysNoCoins) {
    const PuzzleCase& c = GetParam();
    // 19 is the last level, so the session wraps to 0 while the unlock key still rises to 20.
    MenuSession::LevelNum = 19;
    PlayerPrefs::SetInt(std::string(c.prefix) + "LevelsUnlocked", 19);
    LevelProgress::Complete(c.mode, 19);
    EXPECT_EQ(MenuSession::LevelNum, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(std::string(c.prefix) + "LevelsUnlocked"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    // The level just won, 1-based: 20, not the advanced level.
    EXPECT_EQ(sdk::AnalyticsSdk::Count(std::string(c.event) + "20"), 1);

    // Away from the end the session simply moves one level on, from 4 to 5.
    MenuSession::LevelNum = 4;
    LevelProgress::Complete(c.mode, 4);
    EXPECT_EQ(MenuSession::LevelNum, 5);
}

// The prefix names each test because GoogleTest does not accept the spaces in the mode texts.
INSTANTIATE_TEST_SUITE_P(Modes, PuzzleModeProgress,
                         ::testing::Values(PuzzleCase{"Drawline Parking", "DP",
                                                      "Drawline Parking Mode Level Completed :  "},
                                           PuzzleCase{"Escape Parking", "EP",
                                                      "Escape Parking Mode Level Completed :  "}),
                         [](const auto& info) { return std::string(info.param.prefix); });

// The dashboards key on these exact texts, misspelling and trailing spaces included.
TEST_F(LevelProgressTest, EveryModeSendsItsOwnCompletedEventSpelling) {
    struct Row {
        const char* mode;
        const char* event;
    };
    const Row rows[] = {{"DS", "Driving School Mode Level Completed :  "},
                        {"Basic Parking", "Basic Parking Mode Level Completed :  "},
                        {"Advanced Parking", "Advabced Parking Mode Level Completed :  "},
                        {"One Touch Parking", "One Touch Parking Mode Level Completed :  "},
                        {"Drawline Parking", "Drawline Parking Mode Level Completed :  "},
                        {"Escape Parking", "Escape Parking Mode Level Completed :  "}};
    for (const Row& r : rows) {
        // Events pile up across calls, so they are cleared to make the one at index 0 belong to
        // this mode.
        sdk::AnalyticsSdk::Clear();
        LevelProgress::Complete(r.mode, 2);
        ASSERT_EQ(sdk::AnalyticsSdk::events().size(), 1u) << r.mode;
        EXPECT_EQ(sdk::AnalyticsSdk::events()[0].id, std::string(r.event) + "3") << r.mode;
    }
}

TEST_F(LevelProgressTest, ModesWithoutProgressChangeNothing) {
    // "Zigzag Parking" has a scene in ModeTable but no progress, so it is treated like an unknown
    // or empty mode.
    for (const char* mode : {"Zigzag Parking", "Bogus", ""}) {
        auto out = LevelProgress::Complete(mode, 2);
        EXPECT_FALSE(out.unlockedRaised) << mode;
    }
    // HasKey is stricter than reading the sum: even a stored 0 would fail here.
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_TRUE(sdk::AnalyticsSdk::events().empty());
}

TEST(ModeTable, SceneOfEveryModeAndTheFallback) {
    struct Row {
        const char* mode;
        const char* scene;
    } rows[] = {{"DS", "Driving School+Pakring"},
                {"Basic Parking", "Driving School+Pakring"},
                {"Advanced Parking", "Driving School+Pakring"},
                {"One Touch Parking", "Driving School+Pakring"},
                {"Drawline Parking", "Drawline Parking"},
                {"Escape Parking", "Escape Parking"},
                {"Zigzag Parking", "Zigzag Parking"},
                {"anything", "Driving School+Pakring"}};
    // Texts outside the table, such as "anything", fall back to the scene that the four driving
    // modes share.
    for (const auto& r : rows) EXPECT_EQ(game::ModeTable::SceneFor(r.mode), r.scene) << r.mode;
}
