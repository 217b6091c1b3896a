#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Tagged log lines ("SCENE: ...") to stderr and, once a file is set, to the player's log file.
class Log {
public:
    enum class Level { Info, Warn, Error };
    static void Write(Level level, std::string_view module, std::string_view message);
    static void Info(std::string_view module, std::string_view message) { Write(Level::Info, module, message); }
    static void Warn(std::string_view module, std::string_view message) { Write(Level::Warn, module, message); }
    static void Error(std::string_view module, std::string_view message) { Write(Level::Error, module, message); }
    // Appends to `path`, each line stamped with the UTC time; a file past kRotateBytes is moved
    // to path.1 first (path.1 to path.2, ..., kKeptFiles kept). `runLine` opens the run's lines.
    static void SetFile(const std::string& path, const std::string& runLine = "");
    static constexpr uintmax_t kRotateBytes = 1 << 20;
    static constexpr int kKeptFiles = 3;
    // Quiet keeps info lines off stderr (headless scripts print only their results).
    static void SetQuiet(bool quiet);
    // The most recent lines, for tests and the developer overlay.
    static const std::string& Last();
};

}  // namespace engine
