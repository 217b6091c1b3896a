#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Runs the real binary headless on a console script, as outside tools do.
struct ScriptRun {
    int status = -1;
    std::string out;
};

// `args` go before --script; stderr joins the output only when asked (log lines are noise
// for most checks).
// `shell` runs first in the same shell (for example "ulimit -f 0;" for a full disk).
// Scripts get an ad network that never fills unless they pick one with --ads (or ask for the
// game's own default), so no house ad covers the screens they press.
inline ScriptRun RunConsoleScript(const std::string& script, const std::string& args,
                                  bool withStderr = false, const std::string& shell = "",
                                  bool gameDefaultAds = false) {
    namespace fs = std::filesystem;
    static int counter = 0;
    fs::path file = fs::temp_directory_path() / ("curbside-script-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(counter++) + ".txt");
    std::ofstream(file) << script;
    const std::string ads =
        gameDefaultAds || args.find("--ads") != std::string::npos ? "" : "--ads none ";
    std::string cmd = shell + std::string(CURBSIDE_BINARY) + " --headless --prefs :memory: " +
                      ads + args + " --script " + file.string() +
                      (withStderr ? " 2>&1" : " 2>/dev/null");
    ScriptRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove(file);
    return r;
}
