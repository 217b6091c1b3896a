/*
 * Loads and saves the desktop settings as JSON, and replaces files in one step. Load starts from
 * the defaults and overwrites them with each usable value, while keys it does not know are
 * collected in other; Save starts from other and lays the known keys over it, so a round trip
 * keeps foreign data. Text that is not a JSON object is renamed aside before the defaults are
 * returned.
 */
#include "engine/device/DesktopSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Value.h"
#include "engine/device/Paths.h"

namespace engine {

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    namespace fs = std::filesystem;
    // An empty tmp means no temporary file was made, so there is nothing to remove.
    auto fail = [&](const std::string& what, const std::string& tmp) {
        if (error) *error = what + ": " + std::strerror(errno);
        if (!tmp.empty()) ::unlink(tmp.c_str());
        return false;
    };
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    // The file is made beside the target because rename cannot replace a file across file systems.
    // mkstemp fills in the X's in place, so tmp holds the real name afterwards.
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return fail("cannot create a file beside " + path, "");
    size_t done = 0;
    // write may accept only part of the text, so each pass continues at done; a call interrupted
    // by a signal is repeated.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("cannot write " + tmp, tmp);
        }
        done += static_cast<size_t>(n);
    }
    // mkstemp creates the file for its owner alone, hence the wider mode. The sync has to precede
    // the rename, or a crash could leave the final name on contents that never reached the disk.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot sync " + tmp, tmp);
    }
    // close can still report a delayed write error, so it is checked while the old file is in
    // place.
    if (::close(fd) != 0) return fail("cannot close " + tmp, tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path, tmp);
    // The rename itself reaches the disk with the folder.
    if (const int d = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

std::string DesktopSettings::DefaultPath() { return Paths::ConfigDir() + "/settings.json"; }

namespace {

// settings.json.damaged-20261224-031500, or with -2, -3... when that name is taken.
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string target = path + ".damaged-" + stamp;
    std::error_code ec;
    // With ec given, exists reports false on an error instead of throwing, which also ends the
    // loop.
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    return target;
}

int Percent(const Value& v, int fallback) {
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    // Checked before the conversion because clamp lets NaN through and lround has no defined
    // result for it. Finite values are clamped, then rounded: 150 gives 100 and 49.6 gives 50.
    if (!std::isfinite(d)) return fallback;
    return static_cast<int>(std::lround(std::clamp(d, 0.0, 100.0)));
}

}  // namespace

DesktopSettings DesktopSettings::Load(const std::string& path, std::string* error) {
    DesktopSettings s;
    std::ifstream in(path);
    // A file that exists but cannot be opened takes this way out too, with error left untouched.
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    // The last argument turns exceptions off: broken or empty text comes back as a discarded
    // value.
    const Value v = Value::parse(text.str(), nullptr, false);
    if (v.is_discarded() || !v.is_object()) {
        // Kept for whoever wants it back, out of the way of the next save.
        const std::string aside = AsideName(path);
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (error)
            *error = ec ? path + " is not a settings file and could not be moved aside (" +
                              ec.message() + "); using the defaults"
                        : path + " is not a settings file; it was moved to " + aside +
                              " and the defaults are used";
        return s;
    }
    // Each value is taken only when it has the right kind and a sane size.
    if (v.contains("fullscreen") && v["fullscreen"].is_boolean())
        s.fullscreen = v["fullscreen"].get<bool>();
    if (v.contains("width") && v["width"].is_number_integer())
        s.width = static_cast<int>(std::clamp<int64_t>(v["width"].get<int64_t>(), 160, 16384));
    if (v.contains("height") && v["height"].is_number_integer())
        s.height = static_cast<int>(std::clamp<int64_t>(v["height"].get<int64_t>(), 120, 16384));
    if (v.contains("musicVolume")) s.musicVolume = Percent(v["musicVolume"], s.musicVolume);
    if (v.contains("effectsVolume")) s.effectsVolume = Percent(v["effectsVolume"], s.effectsVolume);
    if (v.contains("bindings") && v["bindings"].is_object()) s.bindings = v["bindings"];
    if (v.contains("powerSaving") && v["powerSaving"].is_boolean())
        s.powerSaving = v["powerSaving"].get<bool>();
    // A known key with a value of the wrong kind is not kept here, so the next save writes the
    // default over it or, for bindings, leaves the key out.
    for (const auto& [key, value] : v.items())
        if (!Ours(key)) s.other[key] = value;
    return s;
}

// Has to match the keys in Load and Save. Were bindings missing here, an old copy in other would
// be written back even after the bindings had returned to null.
bool DesktopSettings::Ours(const std::string& key) {
    static const char* const keys[] = {"fullscreen",  "width",         "height",
                                       "musicVolume", "effectsVolume", "bindings",
                                       "powerSaving"};
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

bool DesktopSettings::Save(const std::string& path, std::string* error) const {
    Value v = other.is_object() ? other : Value::object();
    v["fullscreen"] = fullscreen;
    v["width"] = width;
    v["height"] = height;
    v["musicVolume"] = musicVolume;
    v["effectsVolume"] = effectsVolume;
    if (!bindings.is_null()) v["bindings"] = bindings;
    v["powerSaving"] = powerSaving;
    return WriteFileAtomically(path, v.dump(2) + "\n", error);
}

}  // namespace engine
