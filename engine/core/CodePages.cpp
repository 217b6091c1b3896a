#include "engine/core/CodePages.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

struct Mapping {
    uintptr_t start = 0, end = 0;
    size_t resident = 0;
};

// From /proc/self/smaps: each mapping's header line, then its fields in kB.
std::vector<Mapping> FilePagesOnly(std::string_view name) {
    std::vector<Mapping> out;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    Mapping current;
    bool candidate = false;
    size_t anonymous = 0;
    auto finish = [&] {
        if (candidate && anonymous == 0) out.push_back(current);
        candidate = false;
    };
    while (std::getline(smaps, line)) {
        const size_t dash = line.find('-');
        const size_t space = line.find(' ');
        // A header: "start-end perms offset dev inode path", addresses in hex.
        if (dash != std::string::npos && space != std::string::npos && dash < space &&
            line.find(':') > space) {
            finish();
            std::istringstream in(line);
            std::string range, perms, offset, dev, inode, path;
            in >> range >> perms >> offset >> dev >> inode;
            std::getline(in >> std::ws, path);
            current = {};
            current.start = std::stoull(range.substr(0, dash), nullptr, 16);
            current.end = std::stoull(range.substr(dash + 1), nullptr, 16);
            anonymous = 0;
            // Writable pages may hold what the process wrote: never given back.
            candidate = perms.size() == 4 && perms[0] == 'r' && perms[1] == '-' &&
                        perms[3] == 'p' && !path.empty() && path[0] == '/' &&
                        path.find(name) != std::string::npos;
            continue;
        }
        if (!candidate) continue;
        if (line.rfind("Rss:", 0) == 0) current.resident = std::stoull(line.substr(4)) * 1024;
        // Pages written before the mapping was made read-only (the loader's relocations) are
        // the process's own: dropping them would bring back the file's unrelocated bytes.
        if (line.rfind("Anonymous:", 0) == 0) anonymous = std::stoull(line.substr(10));
    }
    finish();
    return out;
}

}  // namespace

size_t CodePages::Resident(std::string_view name) {
    size_t bytes = 0;
    for (const Mapping& m : FilePagesOnly(name)) bytes += m.resident;
    return bytes;
}

size_t CodePages::Release(std::string_view name) {
    size_t bytes = 0;
#if defined(__linux__)
    for (const Mapping& m : FilePagesOnly(name)) {
        if (m.resident == 0) continue;
        // Private and never written: the next touch reads the file's page again.
        if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0)
            bytes += m.resident;
    }
#else
    (void)name;
#endif
    return bytes;
}

}  // namespace engine
