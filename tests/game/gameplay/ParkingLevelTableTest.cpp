// Every parking level, won by its bot through the player's controls from a fresh save: no
// obstacle touched, progress and coins as the progress rule says, one completed event.
#include <gtest/gtest.h>

#include "tests/game/gameplay/ParkingScriptSupport.h"

using namespace parking_test;

namespace {

struct LevelCase {
    const Mode* mode;
    int level;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.mode->name << " level " << c.level; }

class ParkingLevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ParkingLevelTable, TheBotWinsItCleanly) {
    const Mode& m = *GetParam().mode;
    int l = GetParam().level;
    std::string ev = "events.count(\"" + CompletedEvent(m, l) + "\")";
    // A fresh save completes only level 0 in order; a later level leaves the completed key
    // unwritten.
    std::string completed = l == 0 ? "expect pref.int(\"" + Key(m, "Completed") + "\") == 0\n"
                                   : "expect pref.has(\"" + Key(m, "Completed") + "\") == false\n";
    std::string s = Start(m, l) + "expect " + Holder(m, l) + ".active == true\n" +
                    "bot play 60\nexpect bot.result == \"won\"\nexpect " + ev + " == 1\n" +
                    // The bar of a late touch goes a moment after it.
                    "advance 1\nexpect UiManager::damage == 5\n" + "expect pref.int(\"" +
                    Key(m, "LevelsUnlocked") + "\") == " + std::to_string(l + 1) + "\n" +
                    completed + "expect pref.int(\"Coins\") == " + std::to_string(100 * (l + 1)) +
                    "\n" + "advance 7\nexpect \"Canvas/ClearedPanel\".active == true\nexpect " +
                    ev + " == 1\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

std::vector<LevelCase> Cases(const Mode& m) {
    std::vector<LevelCase> out;
    for (int i = 0; i < 20; ++i) out.push_back({&m, i});
    return out;
}

std::string Name(const ::testing::TestParamInfo<LevelCase>& info) {
    return std::string(info.param.mode->group) + "_" + (info.param.level < 10 ? "0" : "") +
           std::to_string(info.param.level);
}

INSTANTIATE_TEST_SUITE_P(Basic, ParkingLevelTable, ::testing::ValuesIn(Cases(kBasic)), Name);
INSTANTIATE_TEST_SUITE_P(Advanced, ParkingLevelTable, ::testing::ValuesIn(Cases(kAdvanced)), Name);
INSTANTIATE_TEST_SUITE_P(OneTouch, ParkingLevelTable, ::testing::ValuesIn(Cases(kOneTouch)), Name);

}  // namespace

namespace {

// Every garage car can win: the long and wide ones turn wider and reach further than the
// hatchback the table above drives, so each plays the last level of every mode.
class ParkingGarageTable : public ::testing::TestWithParam<int> {};

TEST_P(ParkingGarageTable, EveryCarWinsTheLastLevelOfEachMode) {
    std::string s;
    for (const Mode* m : {&kBasic, &kAdvanced, &kOneTouch})
        s +=
            "restart\npref set \"OTTut\" 1\nset MainMenuUpdated::currentVehicle " +
            std::to_string(GetParam()) + "\n" + Start(*m, 19) +
            "bot play 60\nexpect bot.result == \"won\"\nadvance 1\nexpect UiManager::damage == 5\n";
    ExpectPasses(RunConsoleScript(s, ""));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, ParkingGarageTable, ::testing::Range(0, 12));

}  // namespace
