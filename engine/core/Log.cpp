#include "engine/core/Log.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
bool g_quiet = false;
std::string g_last;

const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "info";
        case Log::Level::Warn: return "warn";
        case Log::Level::Error: return "error";
    }
    return "";
}

// "2026-12-24 00:31:02.123" in UTC, so lines from runs in different zones sort together.
std::string Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[80];  // room for any int the fields could hold, so no stamp is ever cut short
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

// The log keeps the current file and the last few: curbside.log, .1, .2, .3.
void Rotate(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec) || fs::file_size(path, ec) < Log::kRotateBytes) return;
    for (int i = Log::kKeptFiles; i >= 1; --i) {
        const std::string from = i == 1 ? path : path + "." + std::to_string(i - 1);
        fs::rename(from, path + "." + std::to_string(i), ec);
    }
}
}  // namespace

void Log::Write(Level level, std::string_view module, std::string_view message) {
    std::lock_guard lock(g_mutex);
    g_last.assign(module).append(": ").append(message);
    if (!g_quiet || level != Level::Info)
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), g_last.c_str());
    if (g_file) {
        std::fprintf(g_file, "%s [%s] %s\n", Stamp().c_str(), LevelName(level), g_last.c_str());
        std::fflush(g_file);
    }
}

void Log::SetFile(const std::string& path, const std::string& runLine) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    if (path.empty()) return;
    Rotate(path);
    g_file = std::fopen(path.c_str(), "a");
    // One line per run, so a player's report shows where each run starts.
    if (g_file && !runLine.empty()) {
        std::fprintf(g_file, "%s [run] %s (pid %d)\n", Stamp().c_str(), runLine.c_str(), static_cast<int>(::getpid()));
        std::fflush(g_file);
    }
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

const std::string& Log::Last() { return g_last; }

}  // namespace engine
