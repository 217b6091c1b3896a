#include "tests/layers/LayerRules.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace layers {
namespace {

namespace fs = std::filesystem;

// The headless engine: what every module above it may use. The backends and the app sit
// above it; nothing in here reaches them.
const std::vector<std::string> kHeadlessEngine = {
    "engine/core",     "engine/device", "engine/prefs",  "engine/input", "engine/render",
    "engine/physics",  "engine/camera", "engine/scene",  "engine/anim",  "engine/audio",
    "engine/graphics", "engine/ui",     "engine/console"};

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Rule {
    std::string folder;              // this folder and those below it, unless a longer rule
    std::vector<std::string> allow;  // folders (and those below them) it may include
    std::vector<std::string> deny;   // wins over allow; the file's own folder is always fine
};

// Arrows point down only: app -> game -> (vehicle, sdk) -> engine, and inside the engine from
// the console and the backends down to the core.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"app", {"app", "game", "vehicle", "sdk", "engine"}, {}},
        {"game", Plus({"game", "vehicle", "sdk"}, kHeadlessEngine), {}},
        // Each mode is written in its own room: shared pieces live in gameplay and world.
        {"game/modes", Plus({"game", "vehicle", "sdk"}, kHeadlessEngine), {"game/modes"}},
        {"vehicle", kHeadlessEngine, {"engine/console"}},
        {"sdk", kHeadlessEngine, {"engine/console"}},
        {"sdk/dailyrewards", Plus({"sdk/analytics"}, kHeadlessEngine), {"engine/console"}},
        {"engine/core", {}, {}},
        {"engine/device", {"engine/core"}, {}},
        {"engine/prefs", {"engine/core", "engine/device"}, {}},
        {"engine/input", {"engine/core", "engine/device"}, {}},
        {"engine/render", {"engine/core"}, {}},
        {"engine/physics", {"engine/core", "engine/render"}, {}},
        {"engine/camera",
         {"engine/core", "engine/device", "engine/input", "engine/physics", "engine/render"},
         {}},
        {"engine/scene", {"engine/core", "engine/device"}, {}},
        {"engine/anim", {"engine/core"}, {}},
        {"engine/audio", {"engine/core", "engine/device"}, {}},
        {"engine/graphics", {"engine/core", "engine/anim", "engine/render"}, {}},
        // The UI plugs its pictures and texts into colour tweens, as graphics does its renderers.
        {"engine/ui",
         {"engine/core", "engine/anim", "engine/device", "engine/input", "engine/render"},
         {}},
        {"engine/console", kHeadlessEngine, {}},
        {"engine/backend/font", {"engine/core", "engine/render"}, {}},
        {"engine/backend/gl", {"engine/core", "engine/render", "engine/backend/font"}, {}},
        // The CPU painter stands in for the GL UI before GL is up: it shares the font, not GL.
        {"engine/backend/soft", {"engine/core", "engine/render", "engine/backend/font"}, {}},
        {"engine/backend/sound", {"engine/core", "engine/audio"}, {}},
        {"engine/backend/scene", Plus({"engine/backend/gl"}, kHeadlessEngine), {"engine/console"}},
        {"engine/backend/platform", {"engine"}, {}},
    };
    return rules;
}

// Outside libraries that only some folders may reach, by the first part of the include.
struct Library {
    std::string name;
    std::regex include;
    std::vector<std::string> folders;
};

const std::vector<Library>& Libraries() {
    static const std::vector<Library> libs = {
        {"the window and GL libraries",
         std::regex(R"(^(SDL|SDL2/|epoxy/|GL/|imgui|backends/))"),
         {"engine/backend", "app"}},
        {"the physics library", std::regex(R"(^(bt[A-Z]|Bullet|LinearMath/))"), {"engine/physics"}},
        {"SQLite", std::regex(R"(^sqlite3\.h$)"), {"engine/prefs"}},
    };
    return libs;
}

bool Under(const std::string& folder, const std::string& prefix) {
    return folder == prefix ||
           (folder.size() > prefix.size() && folder.compare(0, prefix.size(), prefix) == 0 &&
            folder[prefix.size()] == '/');
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

const Rule* RuleFor(const std::string& folder) {
    const Rule* best = nullptr;
    for (const Rule& r : Rules())
        if (Under(folder, r.folder) && (!best || r.folder.size() > best->folder.size())) best = &r;
    return best;
}

bool MayInclude(const std::string& from, const std::string& target) {
    std::string to = FolderOf(target);
    if (Under(to, from)) return true;
    const Rule* rule = RuleFor(from);
    if (!rule) return false;
    for (const auto& d : rule->deny)
        if (Under(to, d)) return false;
    for (const auto& a : rule->allow)
        if (Under(to, a)) return true;
    return false;
}

bool MayReach(const std::string& folder, const Library& lib) {
    for (const auto& f : lib.folders)
        if (Under(folder, f)) return true;
    return false;
}

}  // namespace

std::vector<SourceFile> ReadTree(const std::string& root) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    static const std::regex angle(R"(^\s*#\s*include\s+<([^>]+)>)");
    std::vector<SourceFile> files;
    for (const char* top : {"app", "engine", "game", "sdk", "vehicle"}) {
        fs::path dir = fs::path(root) / top;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            SourceFile file;
            file.path = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (std::regex_search(line, m, quoted))
                    file.includes.push_back(m[1]);
                else if (std::regex_search(line, m, angle))
                    file.system.push_back(m[1]);
            }
            files.push_back(std::move(file));
        }
    }
    return files;
}

std::vector<std::string> Violations(const std::vector<SourceFile>& files) {
    std::vector<std::string> out;
    std::map<std::string, const SourceFile*> byPath;
    for (const auto& f : files) byPath[f.path] = &f;

    // The libraries each of our files reaches, through our own headers too, with the header
    // that brings each one in.
    std::map<std::string, std::map<std::string, std::string>> reach;
    std::set<std::string> busy;
    std::function<const std::map<std::string, std::string>&(const SourceFile&)> reached =
        [&](const SourceFile& f) -> const std::map<std::string, std::string>& {
        auto it = reach.find(f.path);
        if (it != reach.end() || busy.count(f.path)) return reach[f.path];
        busy.insert(f.path);
        std::map<std::string, std::string> libs;
        for (const auto& s : f.system)
            for (const auto& lib : Libraries())
                if (std::regex_search(s, lib.include)) libs.emplace(lib.name, f.path);
        for (const auto& inc : f.includes)
            if (auto h = byPath.find(inc); h != byPath.end())
                for (const auto& [lib, via] : reached(*h->second)) libs.emplace(lib, inc);
        busy.erase(f.path);
        return reach[f.path] = std::move(libs);
    };

    for (const auto& f : files) {
        std::string folder = FolderOf(f.path);
        for (const auto& inc : f.includes)
            if (inc.find('/') != std::string::npos && !MayInclude(folder, inc))
                out.push_back(f.path + " includes " + inc);
        for (const auto& [name, via] : reached(f))
            for (const auto& lib : Libraries())
                if (lib.name == name && !MayReach(folder, lib))
                    out.push_back(f.path + " reaches " + name +
                                  (via == f.path ? std::string() : " through " + via));
    }
    return out;
}

}  // namespace layers
