/*
 * Splits a frame's wall and CPU time among its passes. Starting a frame sets both reference
 * clocks, each mark charges the time since the previous one to its pass and moves the references
 * on, and ending a frame counts it and periodically logs averages before clearing the sums. When
 * switched off, the frame calls return before touching GL or the clocks.
 */
#include "engine/backend/gl/GlPassTimes.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Indexed by Pass in Describe, so the order must follow the enum.
constexpr const char* kNames[] = {"prepare",     "shadow", "opaque",  "sky",     "lines",
                                  "transparent", "ui",     "stretch", "resolve", "present"};
constexpr int kReportEvery = 120;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
}  // namespace

GlPassTimes::GlPassTimes() {
    const char* v = std::getenv("CURBSIDE_PASS_TIMES");
    // Unset, empty or starting with '0' means off.
    on_ = v && *v && *v != '0';
}

void GlPassTimes::BeginFrame() {
    if (!on_) return;
    glFinish();
    last_ = std::chrono::steady_clock::now();
    lastCpu_ = ProcessCpuMs();
}

void GlPassTimes::Mark(Pass pass) {
    if (!on_) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    total_[pass] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    const double cpu = ProcessCpuMs();
    // CPU time adds up all threads, so it can exceed the wall time of the same pass.
    cpu_[pass] += cpu - lastCpu_;
    lastCpu_ = cpu;
}

void GlPassTimes::EndFrame(bool stillShadowDrawn) {
    if (!on_) return;
    stillShadowDrawn_ += stillShadowDrawn ? 1 : 0;
    if (++frames_ < kReportEvery) return;
    // Describe divides by frames_, so it must run before the reset.
    Log::Info("render", "pass times per frame: " + Describe());
    total_ = {};
    cpu_ = {};
    frames_ = 0;
    stillShadowDrawn_ = 0;
}

std::string GlPassTimes::Describe() const {
    std::string out;
    double sum = 0.0, cpuSum = 0.0;
    char buf[128];
    for (int p = 0; p < Count; ++p) {
        // Before any frame has ended the averages read as zero instead of dividing by zero.
        const double ms = frames_ ? total_[p] / frames_ : 0.0;
        const double cpu = frames_ ? cpu_[p] / frames_ : 0.0;
        sum += ms;
        cpuSum += cpu;
        std::snprintf(buf, sizeof buf, "%s%s %.2f ms (cpu %.2f)", out.empty() ? "" : ", ",
                      kNames[p], ms, cpu);
        out += buf;
    }
    std::snprintf(buf, sizeof buf,
                  "; total %.2f ms (cpu %.2f); still shadows drawn in %d of %d frames", sum, cpuSum,
                  stillShadowDrawn_, frames_);
    return out + buf;
}

}  // namespace engine
