/*
 * Checks that bad numbers and unusable paths end a run with status 2 and a message saying what was
 * expected. Tables of bad script lines and bad options are run one row at a time, and each table
 * is followed by a run of valid values, so that a reader which refuses everything would fail too.
 * Most runs go through RunConsoleScript; the folder case builds its own command, because it passes
 * a path in place of a script's text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ScriptRun.h"

namespace {

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Numbers a script gives are read whole and in range; a bad one stops the script with a line
// that names the command's expectation, never a wrap, a hang or a library's message.
TEST(StrictNumbers, BadNumbersOnAScriptLineAreScriptErrors) {
    struct Row {
        const char* line;
        const char* mentions;
    };
    // The rows cover separate ways to be wrong: out of range (99999999999 is above 2147483647),
    // negative, fractional, not finite, hexadecimal, and badly formed vectors. For pref set the
    // form picks the type, so a value with a point is refused as a float and one without as an
    // int.
    const Row rows[] = {
        {"frames 1e10", "expected a frame count (a whole number from 0 to 2147483647), got 1e10"},
        {"frames 99999999999", "expected a frame count"},
        {"frames -1", "expected a frame count"},
        {"frames 2.5", "expected a frame count"},
        {"frames nan", "expected a frame count"},
        {"advance inf", "expected seconds (a number from 0 to 86400), got inf"},
        {"advance nan", "expected seconds"},
        {"advance 1e10", "expected seconds"},
        {"advance -1", "expected seconds"},
        {"drag 0 0 10 10 1e9", "expected seconds"},
        {"tilt nan", "expected a tilt (a number), got nan"},
        {"tilt 0x10", "expected a tilt"},
        {"pref set \"K\" 99999999999",
         "expected an int (a whole number from -2147483648 to 2147483647)"},
        {"pref set \"K\" inf.0", "expected a float"},
        {"device ram 99999999999", "expected megabytes"},
        {"expect time.frame == nan", "cannot read the value nan"},
        {"expect time.frame == (1, (2, 3))", "a vector is (x, y, z) of plain values"},
        {"expect time.frame == (1, )", "a vector is (x, y, z) of plain values"},
        {"get time.frame[99999999999]", "expected an index (a whole number)"},
    };
    for (const Row& r : rows) {
        const ScriptRun run = RunConsoleScript(std::string("frames 1\n") + r.line + "\nframes 1\n",
                                               "--scene EngineSandbox");
        EXPECT_EQ(run.status, 2) << r.line << "\n" << run.out;
        EXPECT_NE(run.out.find(":2: error: "), std::string::npos) << r.line << "\n" << run.out;
        EXPECT_NE(run.out.find(r.mentions), std::string::npos) << r.line << "\n" << run.out;
        // Standard library exception texts often carry a std:: name; finding one would mean that
        // an exception's own message reached the user.
        EXPECT_EQ(run.out.find("std::"), std::string::npos) << run.out;
    }
    // The frame check adds up at 60 frames a second: 2 frames, then 30 for 0.5 s and 6 for 1e-1 s
    // make 38. The -5.0 line shows that an int pref compares equal to a float of the same value.
    const ScriptRun fine = RunConsoleScript(R"(frames 2
advance 0.5
advance 1e-1
pref set "K" -5
pref set "F" 0.25
expect pref.int("K") == -5
expect pref.float("F") == 0.25
expect pref.int("K") == -5.0
expect time.frame >= 38
)",
                                            "--scene EngineSandbox");
    EXPECT_EQ(fine.status, 0) << fine.out;
    EXPECT_NE(fine.out.find("4 passed, 0 failed"), std::string::npos) << fine.out;
}

TEST(StrictNumbers, AGetThatFailsPrintsItsErrorOnALineOfItsOwn) {
    const ScriptRun run = RunConsoleScript("get NoSuchType.field\n", "--scene EngineSandbox");
    EXPECT_EQ(run.status, 2);
    // A get that works prints the name, " = " and the value, so the name must not be written
    // before the value is known.
    EXPECT_EQ(run.out.find(" = "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(":1: error: unknown type or root \"NoSuchType\"\n"), std::string::npos)
        << run.out;
}

// The command line: a bad value prints one line and exits 2, before anything starts.
TEST(StrictNumbers, BadCommandLineValuesExitTwoWithOneLine) {
    struct Row {
        const char* args;
        const char* mentions;
    };
    // 4294967936 is 2^32 + 640, so a width cut to 32 bits would become a valid 640 and slip
    // through. The seed of twenty nines is beyond 64 bits, and 100x100 is well formed but below
    // the smallest size.
    const Row rows[] = {
        {"--frames 99999999999", "--frames needs a whole number, not 99999999999"},
        {"--frames 1e10", "--frames needs a whole number"},
        {"--frames -1", "--frames needs a whole number"},
        {"--size 4294967936x720",
         "--size needs WIDTHxHEIGHT from 160x120 to 16384x16384, not 4294967936x720"},
        {"--size 640x", "--size needs WIDTHxHEIGHT"},
        {"--size 640x480x2", "--size needs WIDTHxHEIGHT"},
        {"--size 100x100", "--size needs WIDTHxHEIGHT"},
        {"--scene 99999999999", "--scene index 99999999999 is past any build list"},
        {"--seed 99999999999999999999", "--seed needs a whole number"},
        {"--ram 1e3", "--ram needs megabytes"},
        {"--fps nan", "--fps needs 0 to 1000"},
    };
    for (const Row& r : rows) {
        const ScriptRun run = RunConsoleScript("frames 1\n", r.args, true);
        EXPECT_EQ(run.status, 2) << r.args << "\n" << run.out;
        // Exactly one line also rules out start-up output and a second message about the same
        // value.
        EXPECT_EQ(Lines(run.out), 1) << r.args << "\n" << run.out;
        EXPECT_NE(run.out.find(r.mentions), std::string::npos) << r.args << "\n" << run.out;
    }
    const ScriptRun fine =
        RunConsoleScript("frames 1\n", "--size 640x480 --seed 7 --scene 0", true);
    EXPECT_EQ(fine.status, 0) << fine.out;
}

TEST(StrictNumbers, AScriptThatIsAFolderOrAPictureThatCannotBeWrittenFailsAndSaysWhy) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from sharing, and deleting, one
    // another's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("curbside-script-folder-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Standard error is joined to standard output because popen reads only the latter.
    const std::string cmd = std::string(CURBSIDE_BINARY) +
                            " --headless --prefs :memory: --script " + folder.string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the program to end, so the folder is removed only after the program has
    // finished with it.
    const int status = pclose(p);
    fs::remove_all(folder);
    EXPECT_EQ(WEXITSTATUS(status), 2) << out;
    EXPECT_NE(out.find("is a folder, not a file"), std::string::npos) << out;

    // The parent folder does not exist, so the write fails; the run must then end with 2 and name
    // both the path and the reason.
    const ScriptRun shot =
        RunConsoleScript("frames 2\nscreenshot \"/nonexistent-folder/shot.png\"\n",
                         "--render --scene EngineSandbox");
    EXPECT_EQ(shot.status, 2) << shot.out;
    EXPECT_NE(shot.out.find("screenshot /nonexistent-folder/shot.png failed: cannot write"),
              std::string::npos)
        << shot.out;
}

}  // namespace
