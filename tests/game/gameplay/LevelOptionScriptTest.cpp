// `--level MODE N` starts a gameplay scene on a chosen level, as the menu would choose it, so a
// window can be measured on the heaviest level without clicking through the menus.
#include <gtest/gtest.h>

#include "tests/game/gameplay/ParkingScriptSupport.h"

using namespace parking_test;

namespace {

TEST(LevelOption, StartsTheSceneOnTheChosenModeAndLevel) {
    const std::string s =
        "expect MainMenuUpdated::modeName == \"Advanced Parking\"\n"
        "expect MainMenuUpdated::LevelNum == 19\n"
        "expect " +
        Holder(kAdvanced, 19) + ".active == true\nexpect " + Holder(kAdvanced, 0) +
        ".active == false\n";
    ExpectPasses(
        RunConsoleScript(s, "--level \"Advanced Parking\" 19 --scene \"Driving School+Pakring\""));
}

TEST(LevelOption, RefusesAnUnknownModeOrALevelPastTheEnd) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--level \"Advanced Parkin\" 1", "no mode named \"Advanced Parkin\""},
        {"--level \"Advanced Parking\" 20", "Advanced Parking has levels 0 to 19"},
        {"--level \"Advanced Parking\" -1", "--level needs a mode name and a level number"},
        {"--level \"Advanced Parking\"", "--level needs a mode name and a level number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ScriptRun r = RunConsoleScript("", c.args, true);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

}  // namespace
