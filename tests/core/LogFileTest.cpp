/*
 * Checks the line format, the run header and the rotation of the log against real files in a
 * temporary folder. Each test points the static log at a file, then calls SetFile once more before
 * it reads the text back. The fixture names its folder after the process id, so test processes
 * running side by side do not share files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"

using engine::Log;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& f) {
    std::ifstream in(f);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        dir = fs::temp_directory_path() / ("curbside-log-" + std::to_string(::getpid()));
        // A folder left behind under the same process id would otherwise add its old lines to the
        // counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "curbside.log";
    }
    ~LogFileTest() override {
        Log::SetFile("");
        fs::remove_all(dir);
    }
    fs::path dir, file;
};

TEST_F(LogFileTest, EachLineCarriesTheTimeAndEachRunStartsWithALine) {
    Log::SetFile(file.string(), "curbside 9.9 started");
    Log::Warn("TEST", "first");
    Log::SetFile(file.string(), "curbside 9.9 started");
    Log::Error("TEST", "second");
    Log::SetFile("");
    const std::string text = Read(file);
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(run|warn|error)\] .*)");
    int lines = 0, runs = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l); ++lines) {
        EXPECT_TRUE(std::regex_match(l, line)) << l;
        runs += l.find("[run] curbside 9.9 started (pid ") != std::string::npos;
    }
    // Two run headers, one warning and one error make four, which also shows that the second
    // SetFile appended to the file.
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(runs, 2);
    EXPECT_NE(text.find("[warn] TEST: first"), std::string::npos);
    EXPECT_LT(text.find("first"), text.find("second"));
}

// A full log moves along one place at start; the oldest of the kept files goes.
TEST_F(LogFileTest, AFullLogIsRotatedAndOnlyTheLastFewAreKept) {
    // Exactly kRotateBytes long, so reaching the limit is already enough to rotate.
    std::ofstream(file) << std::string(Log::kRotateBytes, 'x');
    for (int i = 1; i <= Log::kKeptFiles; ++i) std::ofstream(file.string() + "." + std::to_string(i)) << "old " << i;
    Log::SetFile(file.string(), "run");
    Log::SetFile("");
    EXPECT_EQ(fs::file_size(file.string() + ".1"), Log::kRotateBytes);
    EXPECT_EQ(Read(file.string() + ".2"), "old 1");
    EXPECT_EQ(Read(file.string() + ".3"), "old 2");
    EXPECT_FALSE(fs::exists(file.string() + ".4"));
    EXPECT_LT(fs::file_size(file), 200u) << "a fresh file for this run";

    // A small log is simply appended to.
    Log::SetFile(file.string(), "run");
    Log::SetFile("");
    // Had this second start rotated too, the large file in ".1" would have moved here and replaced
    // "old 1".
    EXPECT_EQ(Read(file.string() + ".2"), "old 1");
}

}  // namespace
