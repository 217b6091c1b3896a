#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

// `make play` on a machine with no display: the game plays its demo offscreen, a bot driving
// the test track, leaves pictures of it beside the binary, and keeps the player's data folder
// untouched.
TEST(DemoRun, WithNoDisplayABotDrivesTheTestTrackAndNoSavesAreWritten) {
    namespace fs = std::filesystem;
    const fs::path home =
        fs::temp_directory_path() / ("curbside-demo-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + home.string() +
                            " XDG_DATA_HOME=" + (home / "data").string() +
                            " XDG_STATE_HOME=" + (home / "state").string() + " " + CURBSIDE_BINARY +
                            " --frames 300 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        EXPECT_EQ(pclose(p), 0) << out;
    }
    EXPECT_NE(out.find("running the demo offscreen"), std::string::npos) << out;
    EXPECT_NE(out.find("demo: frame 300 of \"TestTrack\""), std::string::npos) << out;
    const fs::path picture = fs::path(CURBSIDE_BINARY).parent_path() / "demo-300.png";
    EXPECT_TRUE(fs::exists(picture)) << picture;
    EXPECT_FALSE(fs::exists(home / "data" / "curbside" / "prefs.sqlite3"))
        << "the demo must not save into the player's folder";
    fs::remove_all(home);
}
