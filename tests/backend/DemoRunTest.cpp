#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

// `make play` on a machine with no display: the game plays its demo offscreen, a bot driving
// the test track, leaves pictures of it beside the binary, and keeps the player's data folder
// untouched. A display that is named but cannot be reached (a stale DISPLAY after ssh, a server
// that went away) is no display either, on the launching screen's start and on a level's.
TEST(DemoRun, WithNoDisplayABotDrivesTheTestTrackAndNoSavesAreWritten) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        const char* env;
        const char* args;
        const char* scene;  // what the demo plays
    } rows[] = {
        {"no display", "-u DISPLAY", "", "TestTrack"},
        {"unreachable display", "DISPLAY=:9871", "", "TestTrack"},
        {"unreachable display, a level", "DISPLAY=:9871", " --level \"Advanced Parking\" 1", ""},
        {"unreachable display, X11 asked for", "DISPLAY=:9871 SDL_VIDEODRIVER=x11", "",
         "TestTrack"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path home =
            fs::temp_directory_path() / ("curbside-demo-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        const fs::path picture = fs::path(CURBSIDE_BINARY).parent_path() / "demo-300.png";
        fs::remove(picture);
        const std::string cmd = std::string("env -u WAYLAND_DISPLAY ") + row.env +
                                " HOME=" + home.string() +
                                " XDG_DATA_HOME=" + (home / "data").string() +
                                " XDG_STATE_HOME=" + (home / "state").string() +
                                // A window nobody sees would run until closed.
                                " timeout 60 " + CURBSIDE_BINARY + row.args + " --frames 300 2>&1";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (fgets(buf, sizeof buf, p)) out += buf;
            EXPECT_EQ(pclose(p), 0) << out;
        }
        EXPECT_NE(out.find("running the demo offscreen"), std::string::npos) << out;
        EXPECT_NE(out.find(std::string("demo: frame 300 of \"") + row.scene), std::string::npos)
            << out;
        EXPECT_TRUE(fs::exists(picture)) << picture;
        EXPECT_FALSE(fs::exists(home / "data" / "curbside" / "prefs.sqlite3"))
            << "the demo must not save into the player's folder";
        fs::remove_all(home);
    }
}
