/*
 * Works out the player's folders from the environment, with fallbacks under the home folder.
 * Nothing is cached or created here: each call reads the environment again and returns only a
 * path.
 */
#include "engine/device/Paths.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
namespace {
std::string Home() {
    const char* h = std::getenv("HOME");
    // An empty HOME counts as unset.
    return h && *h ? h : "/tmp";
}
std::string Xdg(const char* var, const std::string& fallback) {
    const char* v = std::getenv(var);
    // Relative values are invalid by the XDG rules and are ignored.
    return (v && v[0] == '/') ? std::string(v) : fallback;
}
}  // namespace

std::string Paths::DataDir() { return Xdg("XDG_DATA_HOME", Home() + "/.local/share") + "/curbside"; }
std::string Paths::ConfigDir() { return Xdg("XDG_CONFIG_HOME", Home() + "/.config") + "/curbside"; }
std::string Paths::StateDir() { return Xdg("XDG_STATE_HOME", Home() + "/.local/state") + "/curbside"; }

std::string Paths::PicturesDir() {
    if (const char* v = std::getenv("XDG_PICTURES_DIR"); v && v[0] == '/') return v;
    // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Pictures".
    std::ifstream in(Xdg("XDG_CONFIG_HOME", Home() + "/.config") + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("XDG_PICTURES_DIR=", 0) != 0) continue;
        // 17 is the length of the prefix matched above. With HOME=/home/me, "$HOME/Pictures" loses
        // its quotes and becomes /home/me/Pictures; a result that is not absolute is passed over
        // and the search goes on.
        std::string v = line.substr(17);
        if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = Home() + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return Home() + "/Pictures";
}

}  // namespace engine
