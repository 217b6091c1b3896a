#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/device/DesktopSettings.h"

using engine::DesktopSettings;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& f) {
    std::ifstream in(f);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DesktopSettingsTest : public ::testing::Test {
protected:
    DesktopSettingsTest() {
        dir = fs::temp_directory_path() / ("curbside-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    ~DesktopSettingsTest() override { fs::remove_all(dir); }
    size_t Entries() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    fs::path dir, file;
};

TEST_F(DesktopSettingsTest, WhatIsSavedLoadsBackAndOddFilesGiveTheDefaults) {
    DesktopSettings s;
    s.fullscreen = true;
    s.width = 1600;
    s.height = 900;
    ASSERT_TRUE(s.Save(file.string()));
    const DesktopSettings back = DesktopSettings::Load(file.string());
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left beside it";

    struct Row {
        const char* text;  // nullptr: no file at all
        bool fullscreen;
        int width, height;
        bool complains;
    };
    const Row rows[] = {
        {nullptr, false, 1280, 720, false},
        {"{ not json", false, 1280, 720, true},
        {"[1, 2]", false, 1280, 720, true},
        {R"({"fullscreen": "yes", "width": 99999999, "height": 10})", false, 16384, 120, false},
        {R"({"width": 1024.5, "height": -3, "extra": 1})", false, 1280, 120, false}};
    for (const Row& r : rows) {
        fs::remove(file);
        if (r.text) std::ofstream(file) << r.text;
        std::string error;
        const DesktopSettings got = DesktopSettings::Load(file.string(), &error);
        EXPECT_EQ(got.fullscreen, r.fullscreen) << (r.text ? r.text : "(none)");
        EXPECT_EQ(got.width, r.width) << (r.text ? r.text : "(none)");
        EXPECT_EQ(got.height, r.height) << (r.text ? r.text : "(none)");
        EXPECT_EQ(!error.empty(), r.complains) << (r.text ? r.text : "(none)");
        if (r.text) EXPECT_EQ(Read(file), r.text) << "loading never rewrites the file";
    }
}

// The old file stays whole when the new one cannot take its place, and nothing is left behind.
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
}

}  // namespace
