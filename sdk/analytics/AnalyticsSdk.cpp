/*
 * Records design events in memory and, when a log path is set, appends each one to a file. Both
 * event calls go through Record, which stamps the time, stores the event and passes it to Append.
 * All state sits in one function-local static, so the registrations below can run during static
 * start-up in whatever order. One of them clears the state for a new runtime or a restart, the
 * other lets scripts query the events.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptRoots.h"
#include "engine/core/Time.h"
#include "engine/device/Paths.h"

namespace sdk {

namespace {

struct State {
    std::vector<DesignEvent> events;
    bool initialized = false;
    int initCount = 0;
    std::string logPath;
    std::ofstream log;
    bool logFailed = false;
};

State& S() {
    static State s;
    return s;
}

// Opens the file on the first event after a path is set, creating its folder if needed. An empty
// path or an earlier failure to open leaves the event in memory only.
void Append(const DesignEvent& e) {
    State& s = S();
    if (s.logPath.empty() || s.logFailed) return;
    if (!s.log.is_open()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(s.logPath).parent_path(), ec);
        s.log.open(s.logPath, std::ios::app);
        if (!s.log) {
            // A read-only disk must not cost the player the game: log once and keep to memory.
            s.logFailed = true;
            engine::Log::Warn("ANALYTICS",
                              "cannot append to " + s.logPath + "; events stay in memory");
            return;
        }
    }
    nlohmann::json line = {{"event", e.id}, {"time", e.realTime}};
    // An event sent without a value has no "value" key at all, which keeps it distinct from a
    // value of 0.
    if (e.value) line["value"] = *e.value;
    s.log << line.dump() << '\n';
    // Flushed per event, so lines already written are not left in the stream's buffer if the game
    // dies.
    s.log.flush();
}

void Record(DesignEvent e) {
    e.realTime = engine::Time::realtimeSinceStartup();
    S().events.push_back(e);
    Append(S().events.back());
}

// A fresh runtime (a test) and the console's `restart` stand for a fresh process: they
// forget every event.
class AnalyticsReset : public engine::EngineSystem {
public:
    AnalyticsReset() { AnalyticsSdk::Clear(); }
    void OnRestart() override { AnalyticsSdk::Clear(); }
};
engine::SystemRegistration reg("AnalyticsReset", "SceneManager",
                               [] { return std::make_unique<AnalyticsReset>(); });

// events.count("ID"), events.last, events.value("ID"), events.total, events.initialized
const bool kRoot = [] {
    engine::ScriptRoots::Register(
        "events", [](const std::string& member, const std::string& arg) -> engine::Value {
            if (member == "count") return AnalyticsSdk::Count(arg);
            if (member == "total") return static_cast<int>(AnalyticsSdk::events().size());
            if (member == "initialized") return AnalyticsSdk::initialized();
            if (member == "last") {
                const DesignEvent* e = arg.empty() ? AnalyticsSdk::Last() : AnalyticsSdk::Last(arg);
                return e ? engine::Value(e->id) : engine::Value(nullptr);
            }
            if (member == "value") {
                const DesignEvent* e = AnalyticsSdk::Last(arg);
                // Null means either that the event was not sent or that its latest sending carried
                // no value.
                return e && e->value ? engine::Value(*e->value) : engine::Value(nullptr);
            }
            throw engine::ScriptError("unknown events." + member +
                                      " (count, last, value, total, initialized)");
        });
    return true;
}();

}  // namespace

void AnalyticsSdk::Initialize() {
    S().initialized = true;
    ++S().initCount;
}
bool AnalyticsSdk::initialized() { return S().initialized; }
int AnalyticsSdk::initializeCount() { return S().initCount; }

void AnalyticsSdk::NewDesignEvent(const std::string& id) { Record(DesignEvent{id, std::nullopt}); }
void AnalyticsSdk::NewDesignEvent(const std::string& id, float value) {
    Record(DesignEvent{id, value});
}

// Closes the old file at once; the new one opens with the next event. Clearing logFailed gives the
// new path its own try.
void AnalyticsSdk::SetLogPath(const std::string& path) {
    State& s = S();
    if (s.log.is_open()) s.log.close();
    s.logPath = path;
    s.logFailed = false;
}
const std::string& AnalyticsSdk::logPath() { return S().logPath; }
std::string AnalyticsSdk::DefaultLogPath() { return engine::Paths::DataDir() + "/analytics.jsonl"; }

const std::vector<DesignEvent>& AnalyticsSdk::events() { return S().events; }

int AnalyticsSdk::Count(const std::string& id) {
    int n = 0;
    for (const auto& e : S().events) n += e.id == id;
    return n;
}

// Searches from the newest event back. The pointer leads into the event vector, so do not keep it
// past the next recorded event or Clear, either of which can invalidate it.
const DesignEvent* AnalyticsSdk::Last(const std::string& id) {
    const auto& ev = S().events;
    for (auto it = ev.rbegin(); it != ev.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

const DesignEvent* AnalyticsSdk::Last() {
    return S().events.empty() ? nullptr : &S().events.back();
}

// Leaves the path and the open log alone, so events after a restart go on being appended to the
// same file.
void AnalyticsSdk::Clear() {
    S().events.clear();
    S().initialized = false;
    S().initCount = 0;
}

}  // namespace sdk
