#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Where the start of the process went, up to the first frame on screen: marks taken on the
// main thread at each step ("window", "scene", ...), each the milliseconds since the mark
// before. The window logs them with its first frame, so a measuring script can read the
// breakdown from the log without a profiler.
class StartupTimes {
public:
    // One record, for any clock: `ms` is the time of the call on it.
    void Add(const char* step, double ms);
    // "a 1.0, b 2.5 = 3.5 ms"; later Add calls are ignored, later Close calls give the same.
    const std::string& Close(double ms);

    // The process's record on the steady clock, from Begin (main calls it first).
    static void Begin();
    static void Mark(const char* step);
    // The process's line, with the wall-clock time of Begin for scripts that know when they
    // launched the process: "... = 88.0 ms (main at unix ms N)".
    static std::string Finish();
    // Milliseconds since Begin().
    static double Since();

private:
    double last_ = 0.0;
    std::string text_;
    bool closed_ = false;
};

}  // namespace engine
