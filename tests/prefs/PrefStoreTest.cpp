#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    PrefStoreTest() {
        dir = fs::temp_directory_path() /
              ("curbside-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
    }
    ~PrefStoreTest() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(PrefStoreTest, ValuesSurviveARestartAndKeysAreCaseSensitive) {
    {
        PrefStore s(path);
        s.SetInt("Coins", 400);
        s.SetFloat("SoundVolume", 0.5f);
        s.SetString("Controls", "Steering");
    }
    PrefStore s(path);
    EXPECT_EQ(s.GetInt("Coins"), 400);
    EXPECT_EQ(s.GetInt("coins", -3), -3);
    EXPECT_FLOAT_EQ(s.GetFloat("SoundVolume"), 0.5f);
    EXPECT_EQ(s.GetString("Controls"), "Steering");
    EXPECT_EQ(s.GetInt("BPCompleted", -1), -1) << "absent keys read as the caller's default";
}

// Each kind written, each kind read: only the kind that was written reads back; every other
// read gives the caller's default, never a converted value.
TEST_F(PrefStoreTest, AValueReadAsAnotherKindReadsAsTheDefault) {
    PrefStore s(":memory:");
    s.SetInt("int", 7);
    s.SetFloat("float", 2.5f);
    s.SetString("text", "lots");
    struct Row {
        const char* key;
        int asInt;
        float asFloat;
        const char* asText;
    };
    const Row rows[] = {{"int", 7, -1.0f, "dflt"},
                        {"float", -1, 2.5f, "dflt"},
                        {"text", -1, -1.0f, "lots"},
                        {"absent", -1, -1.0f, "dflt"}};
    for (const Row& r : rows) {
        EXPECT_EQ(s.GetInt(r.key, -1), r.asInt) << r.key;
        EXPECT_FLOAT_EQ(s.GetFloat(r.key, -1.0f), r.asFloat) << r.key;
        EXPECT_EQ(s.GetString(r.key, "dflt"), r.asText) << r.key;
    }
    EXPECT_TRUE(s.HasKey("text"));
    s.DeleteKey("text");
    EXPECT_FALSE(s.HasKey("text"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("int"));
}

// Sets an environment variable for the test's length (null unsets it).
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    void Set(const char* value) {
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Saves belong with the player's data, not with settings that a reset of the desktop may wipe.
TEST(PlayerPrefsPath, TheDefaultStoreLivesInTheDataFolder) {
    struct Row {
        const char* home;
        const char* dataHome;
        const char* expected;
    };
    const Row rows[] = {
        {"/home/pat", nullptr, "/home/pat/.local/share/curbside/prefs.sqlite3"},
        {"/home/pat", "/data/pat", "/data/pat/curbside/prefs.sqlite3"},
        {"/home/pat", "relative/ignored", "/home/pat/.local/share/curbside/prefs.sqlite3"}};
    ScopedEnv home("HOME"), data("XDG_DATA_HOME"), config("XDG_CONFIG_HOME");
    config.Set("/config/pat");
    for (const Row& r : rows) {
        home.Set(r.home);
        data.Set(r.dataHome);
        EXPECT_EQ(engine::PlayerPrefs::DefaultPath(), r.expected);
    }
}

TEST_F(PrefStoreTest, AKillInTheMiddleOfWritesLosesNoneThatReturned) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipefd[0]);
        PrefStore s(path);
        for (int i = 0;; ++i) {
            s.SetInt("k" + std::to_string(i), i);
            // Only after the write returned does the parent hear of it.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(pipefd[1]);
    int last = -1, got = 0;
    while (last < 3000 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    close(pipefd[0]);
    ASSERT_GE(last, 3000);
    PrefStore s(path);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.setAside().empty());
    int missing = 0;
    for (int i = 0; i <= last; ++i) missing += s.GetInt("k" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0);
}

// A file of another program's, made with the SQLite library the store itself uses.
void MakeForeignDatabase(const std::string& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES ('a');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PrefStoreTest, ADamagedOrForeignFileIsSetAsideAndTheGameStartsFromDefaults) {
    for (const bool foreign : {false, true}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (foreign)
            MakeForeignDatabase(path);
        else
            std::ofstream(path, std::ios::binary) << std::string(4096, 'x') << "written over";
        PrefStore s(path);
        ASSERT_TRUE(s.ok());
        ASSERT_FALSE(s.setAside().empty()) << "foreign: " << foreign;
        EXPECT_TRUE(fs::exists(s.setAside())) << "the old file is kept";
        EXPECT_NE(s.setAside().find(".damaged-"), std::string::npos);
        EXPECT_EQ(s.GetInt("Coins"), 0);
        s.SetInt("Coins", 100);
        EXPECT_EQ(s.GetInt("Coins"), 100);
    }
}

// A second damaged file in the same second must not overwrite the first one set aside.
TEST_F(PrefStoreTest, SettingAsideNeverOverwritesAnEarlierSetAsideFile) {
    std::vector<std::string> earlier;
    for (int round = 0; round < 3; ++round) {
        std::ofstream(path, std::ios::binary) << std::string(4096, 'x') << "round " << round;
        PrefStore s(path);
        ASSERT_FALSE(s.setAside().empty());
        for (const std::string& e : earlier) EXPECT_NE(s.setAside(), e);
        earlier.push_back(s.setAside());
    }
    for (size_t i = 0; i < earlier.size(); ++i) {
        std::ifstream in(earlier[i], std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(content.find("round " + std::to_string(i)), std::string::npos) << earlier[i];
    }
}

}  // namespace
