#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

class PrefStoreTest : public ::testing::Test {
protected:
    PrefStoreTest() {
        dir = fs::temp_directory_path() / ("curbside-prefs-" + std::to_string(::getpid()) + "-" +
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

TEST_F(PrefStoreTest, AValueReadAsAnotherTypeReadsAsTheDefault) {
    PrefStore s(":memory:");
    s.SetString("Coins", "lots");
    EXPECT_EQ(s.GetInt("Coins", 5), 5);
    s.SetInt("Controls", 1);
    EXPECT_EQ(s.GetString("Controls", "Buttons"), "Buttons");
    EXPECT_TRUE(s.HasKey("Controls"));
    s.DeleteKey("Controls");
    EXPECT_FALSE(s.HasKey("Controls"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("Coins"));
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

TEST_F(PrefStoreTest, ADamagedOrForeignFileIsSetAsideAndTheGameStartsFromDefaults) {
    for (const char* content : {"this is not a database, just some bytes that were written over it", ""}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (*content) {
            std::ofstream(path, std::ios::binary) << std::string(4096, 'x') << content;
        } else {
            // A real SQLite file that belongs to something else.
            PrefStore* tmp = nullptr;
            (void)tmp;
            std::string cmd = "sqlite3 '" + path + "' 'CREATE TABLE songs(x);' 2>/dev/null";
            if (std::system(cmd.c_str()) != 0) continue;  // no sqlite3 tool here: the bytes case covers it
        }
        PrefStore s(path);
        ASSERT_TRUE(s.ok());
        ASSERT_FALSE(s.setAside().empty());
        EXPECT_TRUE(fs::exists(s.setAside())) << "the old file is kept";
        EXPECT_NE(s.setAside().find(".damaged-"), std::string::npos);
        EXPECT_EQ(s.GetInt("Coins"), 0);
        s.SetInt("Coins", 100);
        EXPECT_EQ(s.GetInt("Coins"), 100);
    }
}
