#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// One design event as the service received it.
struct DesignEvent {
    std::string id;
    std::optional<float> value;
    double realTime = 0.0;  // seconds since start-up
};

// Stand-in for the analytics service: design events go to memory (for tests and the console)
// and, once a log file is set, are appended to it as JSON lines for players who want to look.
class AnalyticsSdk {
public:
    // Safe to call any number of times; events sent before it are still recorded.
    static void Initialize();
    static bool initialized();
    static int initializeCount();

    static void NewDesignEvent(const std::string& id);
    static void NewDesignEvent(const std::string& id, float value);

    // Where events are appended; empty keeps them in memory only.
    static void SetLogPath(const std::string& path);
    static const std::string& logPath();
    // The player's data folder: analytics.jsonl beside the saves.
    static std::string DefaultLogPath();

    static const std::vector<DesignEvent>& events();
    static int Count(const std::string& id);
    // The last event with this id, or none.
    static const DesignEvent* Last(const std::string& id);
    static const DesignEvent* Last();
    // A fresh process: nothing sent, not initialised (the log file setting stays).
    static void Clear();
};

}  // namespace sdk
