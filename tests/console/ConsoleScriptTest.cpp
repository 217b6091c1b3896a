/*
 * Runs small console scripts and judges each run by its exit status and its printed text. The
 * status is 0 when the expect lines hold, 1 when one fails, and 2 when a script line or a command
 * line option is not understood. Script tests go through RunConsoleScript, mostly by way of
 * RunScript, which fixes the scene, while the command line test starts the binary through the
 * shell. Messages are matched as substrings, so the text around them may change without breaking a
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScriptRun.h"

// The scene is fixed because the scripts name its objects, such as Sandbox/Lamp. A test that needs
// another scene calls RunConsoleScript itself, as KeyNamesIgnoreCase does.
static ScriptRun RunScript(const std::string& script) {
    return RunConsoleScript(script, "--scene EngineSandbox");
}

// The order of the script lines matters: the width is 1920 until the portrait command turns it
// into 1080, and Coins is read again after restart to show that a pref outlives it.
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
    // Ten is the number of expect lines in the script; get, pref set and advance add nothing to
    // it. Adding or removing an expect means changing this count.
    EXPECT_NE(r.out.find("10 passed, 0 failed"), std::string::npos) << r.out;
}

// The first expect holds and the second does not, so both counters are exercised. Status 1 keeps a
// failed expectation apart from a script error, which gives 2.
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
        // Each row gets a run of its own, since a script stops at its first error and a shared run
        // would test only the first row.
        ScriptRun r = RunScript(std::string("frames 1\n") + c.line + "\n");
        EXPECT_EQ(r.status, 2) << c.line << "\n" << r.out;
        EXPECT_NE(r.out.find(c.error), std::string::npos) << r.out;
    }
}

// Outside tools rely on a misspelt line failing loudly: a word a command does not read must not
// be dropped (`pref set int "X" 3` stored "X" under "int" and passed).
TEST(ConsoleScript, WordsACommandDoesNotReadAreScriptErrors) {
    // Most rows are a complete command with one word too many, and the error must quote the first
    // surplus word. For example, "pref set int "X" 3" takes int as the name and "X" as the value,
    // which leaves 3 over. "device network yes" has the right number of words but a bad value, so
    // its message differs.
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"pref set int \"X\" 3", ":2: error: unexpected 3 at the end of the line"},
        {"pref set \"Coins\" 5 6", ":2: error: unexpected 6 at the end of the line"},
        {"pref delete Coins now", ":2: error: unexpected now at the end of the line"},
        {"pref clear all", ":2: error: unexpected all at the end of the line"},
        {"scene Escape Parking", ":2: error: unexpected Parking at the end of the line"},
        {"restart now", ":2: error: unexpected now"},
        {"frames 1 2", ":2: error: unexpected 2"},
        {"advance 0.5 s", ":2: error: unexpected s"},
        {"get scene.name scene.index", ":2: error: unexpected scene.index"},
        {"call \"Sandbox/Lamp\" Spinner.Spin 1 2", ":2: error: unexpected 2"},
        {"call Spinner.Spin 1 2", ":2: error: unexpected 2"},
        {"send \"Sandbox/Lamp\" Spin 1 2", ":2: error: unexpected 2"},
        {"device network on off", ":2: error: unexpected off"},
        {"device network yes", ":2: error: network is on or off"},
        {"device ram 512 MB", ":2: error: unexpected MB"},
        {"tap 100 200 300", ":2: error: unexpected 300"},
        {"tap \"Sandbox/Lamp\" twice", ":2: error: unexpected twice"},
        {"press 1 2 3", ":2: error: unexpected 3"},
        {"move 1 2 3", ":2: error: unexpected 3"},
        {"release 0", ":2: error: unexpected 0"},
        {"scroll 0 1 2", ":2: error: unexpected 2"},
        {"key up down now", ":2: error: unexpected now"},
        {"button Submit down up", ":2: error: unexpected up"},
        {"pad x down up", ":2: error: unexpected up"},
        {"tilt 0.5 0.2", ":2: error: unexpected 0.2"},
        {"screenshot a.png b.png", ":2: error: unexpected b.png"},
    };
    for (const Case& c : cases) {
        ScriptRun r = RunScript(std::string("frames 1\n") + c.line + "\nframes 1\n");
        EXPECT_EQ(r.status, 2) << c.line << "\n" << r.out;
        // A substring match lets the rows stay short: "unexpected 2" is also found in "unexpected
        // 2 at the end of the line".
        EXPECT_NE(r.out.find(c.error), std::string::npos) << c.line << "\n" << r.out;
    }
    // The forms that stay: a comment after the words, a quoted scene name, a vector with spaces
    // as the value of expect, a text with spaces, the pointer commands.
    ScriptRun ok = RunScript(R"(frames 1   # one frame
scene "EngineSandbox"
expect "Sandbox/Lamp".position == (1, 2, 3)
tap 10 10
press 10 10
move 20 20
release
device network off
expect device.network == false
pref set Name "two words"
expect pref.text("Name") == "two words"
)");
    EXPECT_EQ(ok.status, 0) << ok.out;
    // The three are the lamp's position, the network state and the text pref.
    EXPECT_NE(ok.out.find("3 passed, 0 failed"), std::string::npos) << ok.out;
}

TEST(ConsoleScript, KeyNamesIgnoreCase) {
    // LEFT goes down and left comes up: if the two spellings were different keys, the steering
    // would stay held and the last expect would fail. The button line uses the exact name, as
    // buttons do not ignore case.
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
        // Output is thrown away because only the status is checked here; StrictNumbersTest.cpp
        // checks the wording for bad values.
        std::string cmd = std::string(CURBSIDE_BINARY) + " " + args + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code itself, so it has to be unpacked
        // before comparing with 2.
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}
