/*
 * Checks that desktop settings survive the trip to a JSON file and back, and what happens to the
 * file when loading or saving goes wrong. Each test gets an empty temporary folder, writes raw
 * text there and then compares the loaded values, the error texts or the files left behind. Cases
 * that need fewer rights or a file size limit run in a forked child, which answers through its
 * exit status while the parent inspects the disk afterwards.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/device/DesktopSettings.h"

using engine::DesktopSettings;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& f) {
    std::ifstream in(f);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process, as one that cannot write through permission bits when
// `ordinary` (root can: it becomes nobody); its return value is the exit status.
int InChild(const std::function<int()>& body, bool ordinary = true) {
    // A failed expectation in the child would not reach the parent's test result, so the body
    // returns a small number instead.
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once setuid has given up root, setgid would be refused. Exit 99
        // marks a failed drop, apart from the 0 to 3 that the bodies return.
        if (ordinary && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        // _exit skips exit handlers and does not flush stdio buffers copied by fork, which would
        // otherwise print twice.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which fails the callers' comparison with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DesktopSettingsTest : public ::testing::Test {
protected:
    DesktopSettingsTest() {
        // The process id keeps test programs running side by side apart; tests within one process
        // share the name and rely on the clearing below.
        dir = fs::temp_directory_path() / ("curbside-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    ~DesktopSettingsTest() override {
        // An ordinary user cannot delete entries of a folder without write permission, so the
        // rights come back first, also after a test that stopped half-way.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    size_t Entries() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    // The names beside settings.json, but for it.
    std::vector<std::string> Others() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "settings.json") out.push_back(e.path().filename());
        return out;
    }
    fs::path dir, file;
};

TEST_F(DesktopSettingsTest, WhatIsSavedLoadsBackWithTheKeysOfOtherVersions) {
    std::ofstream(file) << R"({"width": 800, "idlePowerSaving": true, "future": {"a": [1, 2]}})";
    DesktopSettings s = DesktopSettings::Load(file.string());
    s.fullscreen = true;
    s.width = 1600;
    s.height = 900;
    s.musicVolume = 35;
    s.effectsVolume = 0;
    s.bindings = {{"gear", {{"keys", {"t", ""}}, {"pad", "x"}}}};
    s.powerSaving = false;
    ASSERT_TRUE(s.Save(file.string()));
    const DesktopSettings back = DesktopSettings::Load(file.string());
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_EQ(back.musicVolume, 35);
    EXPECT_EQ(back.effectsVolume, 0);
    EXPECT_EQ(back.bindings["gear"]["keys"][0], "t");
    EXPECT_FALSE(back.powerSaving);
    // The raw JSON is parsed as well, because the checks on the loaded struct say nothing about
    // foreign keys.
    const engine::Value onDisk = engine::Value::parse(Read(file));
    EXPECT_EQ(onDisk["idlePowerSaving"], true) << "a key this version does not know is kept";
    EXPECT_EQ(onDisk["future"]["a"][1], 2);
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left beside it";
}

// Power saving is on unless the file says false in so many words.
TEST_F(DesktopSettingsTest, PowerSavingIsOnUnlessTurnedOff) {
    // The number 0 and the text "off" are not the JSON value false, so both leave it on.
    const std::pair<const char*, bool> rows[] = {
        {R"({})", true},
        {R"({"powerSaving": false})", false},
        {R"({"powerSaving": true})", true},
        {R"({"powerSaving": 0})", true},
        {R"({"powerSaving": "off"})", true},
    };
    for (const auto& [text, on] : rows) {
        std::ofstream(file) << text;
        EXPECT_EQ(DesktopSettings::Load(file.string()).powerSaving, on) << text;
    }
}

// What each kind of file gives, and what becomes of the file.
TEST_F(DesktopSettingsTest, OddFilesGiveTheDefaultsAndOnlyForeignOnesAreSetAside) {
    struct Row {
        const char* text;  // nullptr: no file at all
        bool fullscreen;
        int width, height, music, effects;
        bool setAside;  // moved to settings.json.damaged-...
        bool complains;
    };
    // Readable objects are repaired value by value: width 99999999 comes down to 16384, heights 10
    // and -3 go up to 120, volume -5 becomes 0, 250.7 becomes 100 and 33.6 rounds to 34. A wrong
    // type, or the fractional width 1024.5, gives the default, and none of this raises a
    // complaint. Text that is not a JSON object, the empty file included, counts as damaged.
    const Row rows[] = {
        {nullptr, false, 1280, 720, 100, 100, false, false},
        {"{ not json", false, 1280, 720, 100, 100, true, true},
        {"\x01\x02\xff binary", false, 1280, 720, 100, 100, true, true},
        {"[1, 2]", false, 1280, 720, 100, 100, true, true},  // JSON, but not ours
        {"42", false, 1280, 720, 100, 100, true, true},
        {"", false, 1280, 720, 100, 100, true, true},
        {R"({"musicVolume": 40})", false, 1280, 720, 40, 100, false, false},  // partial
        {R"({"fullscreen": "yes", "width": 99999999, "height": 10})", false, 16384, 120, 100, 100,
         false, false},
        {R"({"width": 1024.5, "height": -3, "extra": 1})", false, 1280, 120, 100, 100, false,
         false},
        {R"({"musicVolume": -5, "effectsVolume": 250.7})", false, 1280, 720, 0, 100, false, false},
        {R"({"musicVolume": 33.6, "effectsVolume": "loud"})", false, 1280, 720, 34, 100, false,
         false},
    };
    for (const Row& r : rows) {
        // Clears what the row before left, above all a file set aside, since Others() must find
        // just this row's.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        if (r.text) std::ofstream(file) << r.text;
        const std::string what = r.text ? r.text : "(none)";
        std::string error;
        const DesktopSettings got = DesktopSettings::Load(file.string(), &error);
        EXPECT_EQ(got.fullscreen, r.fullscreen) << what;
        EXPECT_EQ(got.width, r.width) << what;
        EXPECT_EQ(got.height, r.height) << what;
        EXPECT_EQ(got.musicVolume, r.music) << what;
        EXPECT_EQ(got.effectsVolume, r.effects) << what;
        EXPECT_EQ(!error.empty(), r.complains) << what << ": " << error;
        if (r.setAside) {
            const auto others = Others();
            ASSERT_EQ(others.size(), 1u) << what;
            EXPECT_EQ(others[0].rfind("settings.json.damaged-", 0), 0u) << others[0];
            EXPECT_EQ(Read(dir / others[0]), r.text) << "kept byte for byte";
            EXPECT_FALSE(fs::exists(file)) << what;
            // The new name must be in the message, so that whoever reads it can find the old text.
            EXPECT_NE(error.find(others[0]), std::string::npos) << error;
        } else if (r.text) {
            EXPECT_EQ(Read(file), r.text) << "loading never rewrites a settings file";
            EXPECT_TRUE(Others().empty()) << what;
        }
    }
    // A second damaged file on the same second does not overwrite the first one set aside.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    std::ofstream(file) << "first";
    DesktopSettings::Load(file.string());
    std::ofstream(file) << "second";
    DesktopSettings::Load(file.string());
    // The loads follow one another closely, so names built from the time alone could collide; two
    // entries mean the second found a free name.
    EXPECT_EQ(Others().size(), 2u);
}

// A read-only folder: the settings still load, a damaged file stays where it is, and a save
// fails without touching what is there.
TEST_F(DesktopSettingsTest, AReadOnlyFolderKeepsItsFileAndSavesFailCleanly) {
    const std::string good = R"({"musicVolume": 20, "width": 900})";
    std::ofstream(file) << good;
    // Replacing or moving a file needs write permission on its folder. Read and search rights stay
    // for others too, as a child dropped from root to nobody comes in through those bits.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // Status 1 means the load went wrong, 2 that the save succeeded after all, 3 that it failed
    // without a message.
    const int status = InChild([&] {
        std::string error;
        DesktopSettings s = DesktopSettings::Load(file.string(), &error);
        if (s.musicVolume != 20 || s.width != 900 || !error.empty()) return 1;
        s.musicVolume = 90;
        if (s.Save(file.string(), &error)) return 2;
        return error.empty() ? 3 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(file), good);
    EXPECT_EQ(Entries(), 1u) << "no temporary file";

    fs::permissions(dir, fs::perms::owner_all);
    std::ofstream(file) << "{ damaged";
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // Volume 100 is the default, so it shows that the damaged text was given up although the file
    // could not be moved.
    const int damaged = InChild([&] {
        std::string error;
        const DesktopSettings s = DesktopSettings::Load(file.string(), &error);
        if (s.musicVolume != 100) return 1;
        return error.find("could not be moved aside") != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(Read(file), "{ damaged") << "a file that cannot be set aside stays as it was";
}

// The old file stays whole when the new one cannot take its place or cannot be written, and
// nothing is left behind.
TEST_F(DesktopSettingsTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    std::ofstream(file) << R"({"width": 800})";
    ASSERT_TRUE(engine::WriteFileAtomically(file.string(), "new and longer content\n"));
    EXPECT_EQ(Read(file), "new and longer content\n");

    const fs::path taken = dir / "taken";
    fs::create_directories(taken / "inside");  // a folder where the file should go
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(taken.string(), "text", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    EXPECT_EQ(Entries(), 2u) << "settings.json and the folder, no temporary file";

    // A full disk mid-write (a file size limit): the write fails, the old text survives.
    const int status = InChild(
        [&] {
            // By default SIGXFSZ kills a process that writes past its limit; ignored, it lets the
            // write fail with an error instead.
            std::signal(SIGXFSZ, SIG_IGN);
            // At most 8 bytes per file, so the 4096 below cannot fit. The limit binds the child
            // alone, not the parent's later writes.
            const rlimit limit{8, 8};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::string why;
            // The child keeps its user here: as nobody it might be refused the temporary file and
            // fail before reaching the limit.
            if (engine::WriteFileAtomically(file.string(), std::string(4096, 'x'), &why)) return 1;
            return why.find("cannot write") != std::string::npos ? 0 : 2;
        },
        false);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(file), "new and longer content\n");
    EXPECT_EQ(Entries(), 2u) << "the half-written temporary file is removed";
}

}  // namespace
