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
    ScriptRun r = RunScript("expect \"Sandbox/Lamp\".active == true\nexpect scene.name == \"Menu\"\n");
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

TEST(CommandLine, UnknownOptionsAndBadValuesExitTwo) {
    for (const char* args : {"--bogus", "--size 12", "--flow sideways", "--seed x"}) {
        std::string cmd = std::string(CURBSIDE_BINARY) + " " + args + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}
