#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Log.h"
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
void MakeForeignDatabase(const std::string& file, bool wal) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (wal) {
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES ('a');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Bytes and time of a file, to show it was left exactly as it was.
struct Snapshot {
    std::string bytes;
    fs::file_time_type written;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const std::string& file) {
    std::ifstream in;
    if (fs::is_regular_file(file)) in.open(file, std::ios::binary);
    Snapshot s{std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
               {}};
    std::error_code ec;
    s.written = fs::last_write_time(file, ec);
    return s;
}
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files that are not ours are refused and left alone: not renamed, not switched to WAL, nothing
// created beside them.
TEST_F(PrefStoreTest, AFileThatIsNotOurStoreIsRefusedAndLeftUntouched) {
    struct Row {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* mentions;
    };
    const Row rows[] = {
        {"text file", [](const std::string& f) { std::ofstream(f) << "my shopping list\nmilk\n"; },
         "not a database"},
        {"binary bytes",
         [](const std::string& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); },
         "not a database"},
        {"another program's database", [](const std::string& f) { MakeForeignDatabase(f, false); },
         "another program's tables: songs"},
        {"another program's WAL database",
         [](const std::string& f) { MakeForeignDatabase(f, true); },
         "another program's tables: songs"},
        {"a folder", [](const std::string& f) { fs::create_directories(f); }, "not a regular file"},
    };
    for (const Row& r : rows) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        r.make(path);
        const Snapshot before = Take(path);
        const auto listing = Listing(dir);
        {
            PrefStore s(path);
            EXPECT_EQ(s.mode(), PrefStore::Mode::Refused) << r.name;
            EXPECT_NE(s.problem().find(r.mentions), std::string::npos)
                << r.name << ": " << s.problem();
            EXPECT_TRUE(s.setAside().empty()) << r.name;
            EXPECT_FALSE(s.SetInt("Coins", 5)) << r.name << ": nothing can be saved";
        }
        EXPECT_TRUE(Take(path) == before) << r.name << " was changed";
        EXPECT_EQ(Listing(dir), listing) << r.name;
    }
    PrefStore device("/dev/null");
    EXPECT_EQ(device.mode(), PrefStore::Mode::Refused);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(PrefStoreTest, OurStoreWithANewerVersionsExtraTableOpensAndLeavesItAlone) {
    {
        PrefStore s(path);
        ASSERT_TRUE(s.SetInt("Coins", 700));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE trophies(name TEXT); INSERT INTO trophies VALUES ('gold');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    {
        PrefStore s(path);
        EXPECT_EQ(s.mode(), PrefStore::Mode::File);
        EXPECT_EQ(s.GetInt("Coins"), 700);
        EXPECT_TRUE(s.SetInt("Coins", 800));
    }
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM trophies", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "gold");
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// Runs `body` in a child process as an ordinary user (root writes through read-only bits), with
// file writes capped at `maxFileBytes` when that is >= 0; returns what the child printed.
std::string InChild(const std::function<std::string()>& body, long maxFileBytes = -1) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
        if (maxFileBytes >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit lim{static_cast<rlim_t>(maxFileBytes), static_cast<rlim_t>(maxFileBytes)};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        const std::string out = body();
        if (write(fds[1], out.data(), out.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return out;
}

// What a store looks like from inside: its mode, whether it set anything aside, the saved coins,
// whether a new write saved, and what the run then reads.
std::string Describe(const std::string& file) {
    PrefStore s(file);
    const char* modes[] = {"File", "Memory", "Unsaved", "Refused"};
    const int before = s.GetInt("Coins");
    const bool saved = s.SetInt("Coins", before + 50);
    return std::string(modes[static_cast<int>(s.mode())]) +
           " aside=" + (s.setAside().empty() ? "no" : "yes") + " coins=" + std::to_string(before) +
           " saved=" + (saved ? "yes" : "no") + " now=" + std::to_string(s.GetInt("Coins"));
}

// A store that cannot be written is played from memory with its saved values and kept as it
// was for when the disk has room (or rights) again; only real damage is set aside.
TEST_F(PrefStoreTest, AStoreThatCannotBeWrittenIsReadIntoMemoryAndKept) {
    struct Row {
        const char* name;
        fs::perms folder, file;
        long maxFileBytes;
    };
    const fs::perms rw = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    const fs::perms ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms rox =
        ro | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const Row rows[] = {{"read-only file", rw, ro, -1},
                        {"read-only folder", rox, rw, -1},
                        {"full disk", rw, rw, 0}};
    for (const Row& r : rows) {
        fs::permissions(dir, rw);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            PrefStore s(path);
            ASSERT_TRUE(s.SetInt("Coins", 400));
        }
        fs::permissions(path, r.file);
        fs::permissions(dir, r.folder);
        const Snapshot before = Take(path);
        const auto listing = Listing(dir);
        EXPECT_EQ(InChild([&] { return Describe(path); }, r.maxFileBytes),
                  "Unsaved aside=no coins=400 saved=no now=450")
            << r.name;
        EXPECT_TRUE(Take(path) == before) << r.name << ": the file must stay as it was";
        fs::permissions(dir, rw);
        fs::permissions(path, rw);
        EXPECT_EQ(Listing(dir), listing) << r.name;
        EXPECT_EQ(PrefStore(path).GetInt("Coins"), 400)
            << r.name << ": the progress is still there";
    }
}

// Overwrites the page after the header: the schema can no longer be read.
void Damage(const std::string& file) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f << std::string(2000, 'x');
}

TEST_F(PrefStoreTest, ADamagedStoreIsSetAsideAndTheGameStartsFromDefaults) {
    {
        PrefStore s(path);
        s.SetInt("Coins", 400);
    }
    Damage(path);
    const Snapshot damaged = Take(path);
    PrefStore s(path);
    EXPECT_EQ(s.mode(), PrefStore::Mode::File);
    ASSERT_FALSE(s.setAside().empty());
    EXPECT_NE(s.setAside().find(".damaged-"), std::string::npos);
    EXPECT_EQ(Take(s.setAside()).bytes, damaged.bytes) << "the old file is kept as it was";
    EXPECT_EQ(s.GetInt("Coins"), 0);
    EXPECT_TRUE(s.SetInt("Coins", 100));
    EXPECT_EQ(s.GetInt("Coins"), 100);
}

// Setting aside can fail too (a read-only folder): the log must not claim it happened.
TEST_F(PrefStoreTest, WhenSettingAsideFailsTheFileStaysAndTheLogSaysSo) {
    {
        PrefStore s(path);
        s.SetInt("Coins", 400);
    }
    Damage(path);
    const Snapshot damaged = Take(path);
    const auto rw = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    fs::permissions(path, rw);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const std::string seen = InChild([&] {
        const std::string d = Describe(path);
        return d + " | " + engine::Log::Last();
    });
    fs::permissions(dir, rw);
    EXPECT_EQ(seen.substr(0, seen.find(" | ")), "Unsaved aside=no coins=0 saved=no now=50");
    EXPECT_NE(seen.find("could not be moved aside"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("was kept as"), std::string::npos) << seen;
    EXPECT_TRUE(Take(path) == damaged);
}

// The disk fills up mid-run: the write that did not land says so, the run keeps the value, and
// every write acknowledged before is still in the file.
TEST_F(PrefStoreTest, AWriteThatFailsMidRunIsReportedAndEarlierWritesStay) {
    fs::permissions(dir, fs::perms::all);  // the child runs as an ordinary user
    const std::string seen = InChild([&] {
        PrefStore s(path);
        for (int i = 0; i < 20; ++i) s.SetInt("k" + std::to_string(i), i);
        // From here on the files may not grow: the journal cannot take another write.
        std::error_code ec;
        rlimit lim{};
        const auto cap = static_cast<rlim_t>(fs::file_size(path + "-wal", ec));
        lim.rlim_cur = lim.rlim_max = cap;
        ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &lim);
        const bool saved = s.SetInt("Coins", 999);
        return std::string(saved ? "saved" : "not saved") +
               " now=" + std::to_string(s.GetInt("Coins")) +
               " k7=" + std::to_string(s.GetInt("k7")) + " | " + s.problem();
    });
    EXPECT_EQ(seen.substr(0, seen.find(" | ")), "not saved now=999 k7=7");
    EXPECT_NE(seen.find("writing \"Coins\" failed"), std::string::npos) << seen;
    PrefStore s(path);
    EXPECT_EQ(s.GetInt("Coins", -1), -1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.GetInt("k" + std::to_string(i), -1), i);
}

// A second damaged file in the same second must not overwrite the first one set aside.
TEST_F(PrefStoreTest, SettingAsideNeverOverwritesAnEarlierSetAsideFile) {
    std::vector<std::string> earlier;
    for (int round = 0; round < 3; ++round) {
        {
            PrefStore s(path);
            s.SetInt("round", round);
        }
        Damage(path);
        const std::string damaged = Take(path).bytes;
        PrefStore s(path);
        ASSERT_FALSE(s.setAside().empty());
        for (const std::string& e : earlier) EXPECT_NE(s.setAside(), e);
        EXPECT_EQ(Take(s.setAside()).bytes, damaged);
        earlier.push_back(s.setAside());
    }
    std::set<std::string> distinct;
    for (const auto& e : earlier) distinct.insert(Take(e).bytes);
    EXPECT_EQ(distinct.size(), earlier.size()) << "each damaged file kept its own content";
}

}  // namespace
