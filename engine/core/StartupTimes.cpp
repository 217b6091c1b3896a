/*
 * Builds one line of text from startup steps, each shown as the time since the step before, and
 * ends it with the total. The static calls feed a single process-wide record from the steady
 * clock; the wall clock is read once, for the note at the end.
 */
#include "engine/core/StartupTimes.h"

#include <chrono>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
struct Process {
    std::once_flag begun;
    Clock::time_point start;
    int64_t startUnixMs = 0;
    StartupTimes times;
};
Process& P() {
    static Process p;
    return p;
}
}  // namespace

void StartupTimes::Add(const char* step, double ms) {
    if (closed_) return;
    char buf[96];
    // Steps "a" at 1.0 and "b" at 3.5 give "a 1.0, b 2.5"; an overlong step name is cut to fit the
    // buffer.
    std::snprintf(buf, sizeof(buf), "%s%s %.1f", text_.empty() ? "" : ", ", step, ms - last_);
    text_ += buf;
    last_ = ms;
}

const std::string& StartupTimes::Close(double ms) {
    if (!closed_) {
        char buf[48];
        std::snprintf(buf, sizeof(buf), " = %.1f ms", ms);
        text_ += buf;
        closed_ = true;
    }
    return text_;
}

void StartupTimes::Begin() {
    std::call_once(P().begun, [] {
        P().start = Clock::now();
        P().startUnixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    });
}

double StartupTimes::Since() {
    // Starts the clock if nothing has yet, so a mark made without Begin counts from itself.
    Begin();
    return std::chrono::duration<double, std::milli>(Clock::now() - P().start).count();
}

void StartupTimes::Mark(const char* step) { P().times.Add(step, Since()); }

std::string StartupTimes::Finish() {
    return P().times.Close(Since()) + " (main at unix ms " + std::to_string(P().startUnixMs) + ")";
}

}  // namespace engine
