#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// Runs the real binary headless on a script, as outside tools do.
struct RunResult {
    int status;
    std::string out;
};

static RunResult RunScript(const std::string& script, const std::string& extraArgs = "") {
    fs::path file = fs::temp_directory_path() / ("curbside-console-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << script;
    std::string cmd = std::string(CURBSIDE_BINARY) + " --headless --prefs :memory: --scene EngineSandbox " + extraArgs +
                      " --script " + file.string() + " 2>/dev/null";
    RunResult r{0, ""};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove(file);
    return r;
}

TEST(ConsoleScript, APassingScriptPrintsItsGetsAndExitsZero) {
    RunResult r = RunScript(R"(# a comment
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
    RunResult r = RunScript("expect \"Sandbox/Lamp\".active == true\nexpect scene.name == \"Menu\"\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("FAIL line 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("seen \"EngineSandbox\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 passed, 1 failed"), std::string::npos) << r.out;
}

TEST(ConsoleScript, AScriptErrorNamesItsLineAndExitsTwo) {
    RunResult r = RunScript("frames 1\nfly to the moon\n");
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
