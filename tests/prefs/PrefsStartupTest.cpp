#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/PrefStore.h"
#include "tests/support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PrefsStartupTest : public ::testing::Test {
protected:
    PrefsStartupTest() {
        dir = fs::temp_directory_path() /
              ("curbside-startup-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~PrefsStartupTest() override { fs::remove_all(dir); }
    fs::path dir;
};

// The game refuses to start on a file that is not its store: one line, status 2, file untouched.
TEST_F(PrefsStartupTest, PrefsOnAFileThatIsNotOurStoreExitsWithOneLineAndTouchesNothing) {
    const fs::path text = dir / "notes.txt", foreign = dir / "music.db";
    std::ofstream(text) << "not a save\n";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE songs(title TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    for (const fs::path& file : {text, foreign, fs::path("/dev/null")}) {
        const std::string before = fs::is_regular_file(file) ? Read(file) : "";
        const ScriptRun r = RunConsoleScript("frames 1\n", "--prefs " + file.string(), true);
        EXPECT_EQ(r.status, 2) << file;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.out.find("is not a Curbside preference store"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("left untouched"), std::string::npos) << r.out;
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(Read(file), before) << file;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "nothing set aside";
}

// A disk that takes no writes at start: the saved values are played, and a `pref set` that
// cannot be saved fails the script instead of passing quietly.
TEST_F(PrefsStartupTest, WithAFullDiskTheSavedValuesPlayAndPrefSetFailsTheScript) {
    const fs::path store = dir / "prefs.sqlite3";
    {
        engine::PrefStore s(store.string());
        ASSERT_TRUE(s.SetInt("Coins", 400));
    }
    const std::string before = Read(store);
    // The shell ignores the signal a capped write raises, as a full disk raises none.
    const ScriptRun r =
        RunConsoleScript("expect pref.int(\"Coins\") == 400\n"
                         "expect \"SaveNotice/Strip/Text\".Text.text == \"Your progress is not being saved: "
                         "the disk refused the write. What you had is kept.\"\npref set \"Coins\" 500\n",
                         "--prefs " + store.string(), true, "trap '' XFSZ; ulimit -f 0; ");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("progress cannot be saved"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: pref set Coins was not saved"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 passed, 0 failed"), std::string::npos) << r.out;
    EXPECT_EQ(Read(store), before);

    // With a disk that takes writes there is no notice.
    const ScriptRun fine = RunConsoleScript("expect \"SaveNotice\".active == none\npref set \"Coins\" 500\n",
                                            "--prefs " + store.string(), true);
    EXPECT_EQ(fine.status, 0) << fine.out;
    EXPECT_EQ(engine::PrefStore(store.string()).GetInt("Coins"), 500);
}

}  // namespace
