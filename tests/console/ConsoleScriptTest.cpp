#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScriptRun.h"

static ScriptRun RunScript(const std::string& script) {
    return RunConsoleScript(script, "--scene EngineSandbox");
}

TEST(ConsoleScript, APassingScriptPrintsItsGetsAndExitsZero) {
    ScriptRun r = RunScript(R"(# a comment
expect scene.name == "EngineSandbox"
get "Sandbox/Lamp".active
expect "Sandbox/Lamp".position == (1, 2, 3)
pref set "Coins" 250
expect pref.int("Coins") == 250
pref set Name "Ana"
expect pref.text("Name") == "Ana"
expect pref.has("Missing") == false
advance 0.5
expect time.game >= 0.5
expect screen.width == 1920
device orientation portrait
expect screen.width == 1080
expect "Sandbox/Nothing" == none
restart
expect pref.int("Coins") == 250
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"Sandbox/Lamp\".active = true"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("10 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(ConsoleScript, AFailedExpectPrintsTheLineAndExitsOne) {
    ScriptRun r =
        RunScript("expect \"Sandbox/Lamp\".active == true\nexpect scene.name == \"Menu\"\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("FAIL line 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("seen \"EngineSandbox\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 passed, 1 failed"), std::string::npos) << r.out;
}

TEST(ConsoleScript, AScriptErrorNamesItsLineAndExitsTwo) {
    ScriptRun r = RunScript("frames 1\nfly to the moon\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(":2: error: unknown command fly"), std::string::npos) << r.out;
}

TEST(ConsoleScript, UnknownKeyAndButtonNamesAreScriptErrors) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"key Upp down", ":2: error: unknown key \"Upp\""},
        {"key \"left shfit\" up", ":2: error: unknown key \"left shfit\""},
        {"button Sumbit down", ":2: error: unknown button \"Sumbit\""},
        {"button submit down", ":2: error: unknown button \"submit\""},  // buttons keep their case
    };
    for (const Case& c : cases) {
        ScriptRun r = RunScript(std::string("frames 1\n") + c.line + "\n");
        EXPECT_EQ(r.status, 2) << c.line << "\n" << r.out;
        EXPECT_NE(r.out.find(c.error), std::string::npos) << r.out;
    }
}

TEST(ConsoleScript, KeyNamesIgnoreCase) {
    ScriptRun r = RunConsoleScript(R"(advance 0.5
key W down
advance 2
key W up
expect "Car".CarController.speed > 10
key "LEFT" down
advance 0.3
expect "Car".CarController.steerAngle < -1
key left up
advance 0.5
expect "Car".CarController.steerAngle > -0.5
button Cancel down
)",
                                   "--scene TestTrack");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("3 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(CommandLine, UnknownOptionsAndBadValuesExitTwo) {
    for (const char* args :
         {"--bogus", "--size 12", "--flow sideways", "--seed x", "--fps x", "--fps -1"}) {
        std::string cmd = std::string(CURBSIDE_BINARY) + " " + args + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}
