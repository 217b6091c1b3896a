#include "engine/core/Log.h"

#include <cstdio>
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
}  // namespace

void Log::Write(Level level, std::string_view module, std::string_view message) {
    std::lock_guard lock(g_mutex);
    g_last.assign(module).append(": ").append(message);
    if (!g_quiet || level != Level::Info)
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), g_last.c_str());
    if (g_file) {
        std::fprintf(g_file, "[%s] %s\n", LevelName(level), g_last.c_str());
        std::fflush(g_file);
    }
}

void Log::SetFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

const std::string& Log::Last() { return g_last; }

}  // namespace engine
