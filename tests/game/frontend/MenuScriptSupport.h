#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Runs the real binary headless from the "Menu" scene on a console script, as outside tools do.
struct MenuRun {
    int status = -1;
    std::string out;
};

inline MenuRun RunMenuScript(const std::string& script, const std::string& extraArgs = "") {
    namespace fs = std::filesystem;
    static int counter = 0;
    fs::path file = fs::temp_directory_path() / ("curbside-menu-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(counter++) + ".txt");
    std::ofstream(file) << script;
    std::string cmd = std::string(CURBSIDE_BINARY) + " --headless --prefs :memory: " + extraArgs +
                      " --script " + file.string() + " 2>&1";
    MenuRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove(file);
    return r;
}

// From a fresh start to the main menu the way a player gets there: the launching screen, the
// welcome button, the drive button; the daily prize panel that pops up once is closed.
inline const char* kToMainMenu = R"S(advance 4.1
tap "Canvas/WelcomeScreen/WelcomeBtn"
advance 7
tap "Canvas/StarterPanel/DriveBtn"
advance 2
call DailyRewards.Close
frames 2
)S";
