#include "engine/device/DesktopSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Value.h"
#include "engine/device/Paths.h"

namespace engine {

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& what, const std::string& tmp) {
        if (error) *error = what + ": " + std::strerror(errno);
        if (!tmp.empty()) ::unlink(tmp.c_str());
        return false;
    };
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return fail("cannot create a file beside " + path, "");
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("cannot write " + tmp, tmp);
        }
        done += static_cast<size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot sync " + tmp, tmp);
    }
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

DesktopSettings DesktopSettings::Load(const std::string& path, std::string* error) {
    DesktopSettings s;
    std::ifstream in(path);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    const Value v = Value::parse(text.str(), nullptr, false);
    if (v.is_discarded() || !v.is_object()) {
        if (error) *error = path + " is not a settings file; using the defaults";
        return s;
    }
    // Each value is taken only when it has the right kind and a sane size.
    if (v.contains("fullscreen") && v["fullscreen"].is_boolean())
        s.fullscreen = v["fullscreen"].get<bool>();
    if (v.contains("width") && v["width"].is_number_integer())
        s.width = static_cast<int>(std::clamp<int64_t>(v["width"].get<int64_t>(), 160, 16384));
    if (v.contains("height") && v["height"].is_number_integer())
        s.height = static_cast<int>(std::clamp<int64_t>(v["height"].get<int64_t>(), 120, 16384));
    return s;
}

bool DesktopSettings::Save(const std::string& path, std::string* error) const {
    const Value v = {{"fullscreen", fullscreen}, {"width", width}, {"height", height}};
    return WriteFileAtomically(path, v.dump(2) + "\n", error);
}

}  // namespace engine
