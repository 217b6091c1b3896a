/*
 * Checks how numbered level files are found, counted and read as typed values, and that a bad
 * value or file gives an error saying where it is. Each case writes its own files through the
 * fixture and then reads them back through the level reader. Both sides find the files through the
 * global assets root, so that must point at the scratch folder first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/scene/Assets.h"
#include "engine/scene/LevelData.h"

namespace engine {
namespace {

// Level files in a scratch assets folder, put back to the real one afterwards.
class LevelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Assets::Root();
        // The process id keeps test processes running side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() /
               ("curbside-levels-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "levels/demo");
        Assets::SetRoot(root.string());
    }
    void TearDown() override {
        Assets::SetRoot(saved);
        std::filesystem::remove_all(root);
    }
    // Takes the path from the reader's own numbering, so a file lands where Load will look. The
    // temporary stream closes at the end of the statement, so the text is written out before the
    // case goes on.
    void Write(int n, const std::string& text) {
        std::ofstream(LevelData::PathFor("demo", n)) << text;
    }
    std::string saved;
    std::filesystem::path root;
};

TEST_F(LevelDataTest, FilesAreNumberedFromZeroAndCountedUntilTheFirstGap) {
    Write(0, "{}");
    Write(1, "{}");
    Write(3, "{}");
    // File 3 exists, but the count stops at the missing 2, leaving 0 and 1.
    EXPECT_EQ(LevelData::Count("demo"), 2);
    EXPECT_EQ(LevelData::Count("none"), 0);
    EXPECT_NE(LevelData::PathFor("demo", 7).find("levels/demo/07.json"), std::string::npos);
}

TEST_F(LevelDataTest, ReadsValuesAndNamesTheFileAndPathOfEveryBadOne) {
    Write(0, R"({"car": [1, 2.5, 3], "cones": [{"at": [1, 2]}, {"at": [1, "x"]}], "name": "Bay",
                 "time": 30, "big": 99999999999, "nan": "NaN"})");
    LevelData level = LevelData::Load("demo", 0);
    EXPECT_EQ(level["car"].Vec3(), glm::vec3(1, 2.5f, 3));
    EXPECT_EQ(level["cones"].at(0)["at"].Vec2(), glm::vec2(1, 2));
    EXPECT_EQ(level.Text("name", ""), "Bay");
    EXPECT_EQ(level.Int("time", 0), 30);
    // A default stands in only for a missing key. "big" and "time" below are present but unfit, so
    // they throw although a default is passed.
    EXPECT_EQ(level.Int("laps", 4), 4);
    // Each read is wrapped in a function so that it throws inside the try below, not while the
    // table is built. The paths count from zero: /cones/1/at/1 is the "x" in the second cone.
    struct Case {
        std::function<void()> read;
        const char* says;
    } cases[] = {
        {[&] { level["cones"].at(1)["at"].Vec2(); }, "at /cones/1/at/1: expected a number"},
        {[&] { level["missing"]; }, "at /: missing \"missing\""},
        {[&] { level["car"].Vec2(); }, "at /car: expected [x, y]"},
        {[&] { level["cones"].at(5); }, "at /cones: expected an array with an element 5"},
        {[&] { level.Int("big", 0); }, "at /big: expected a whole number in range"},
        {[&] { level["car"].at(1).Int(); }, "at /car/1: expected a whole number"},
        {[&] { level.Text("time", ""); }, "at /time: expected a text"},
        {[&] { level["name"].items(); }, "at /name: expected an array"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.says;
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("levels/demo/00.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST_F(LevelDataTest, AMissingOrBrokenFileIsADataErrorNamingIt) {
    // Cut off inside the array, so the file is found but cannot be parsed.
    Write(0, "{\"car\": [1, 2,");
    EXPECT_THROW(LevelData::Load("demo", 0), DataError);
    try {
        LevelData::Load("demo", 4);
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("04.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
