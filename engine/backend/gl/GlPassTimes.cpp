#include "engine/backend/gl/GlPassTimes.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kNames[] = {"prepare",     "shadow", "opaque",  "sky",     "lines",
                                  "transparent", "ui",     "stretch", "resolve", "present"};
constexpr int kReportEvery = 120;
}  // namespace

GlPassTimes::GlPassTimes() {
    const char* v = std::getenv("CURBSIDE_PASS_TIMES");
    on_ = v && *v && *v != '0';
}

void GlPassTimes::BeginFrame() {
    if (!on_) return;
    glFinish();
    last_ = std::chrono::steady_clock::now();
}

void GlPassTimes::Mark(Pass pass) {
    if (!on_) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    total_[pass] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
}

void GlPassTimes::EndFrame(bool stillShadowDrawn) {
    if (!on_) return;
    stillShadowDrawn_ += stillShadowDrawn ? 1 : 0;
    if (++frames_ < kReportEvery) return;
    Log::Info("render", "pass times per frame: " + Describe());
    total_ = {};
    frames_ = 0;
    stillShadowDrawn_ = 0;
}

std::string GlPassTimes::Describe() const {
    std::string out;
    double sum = 0.0;
    char buf[96];
    for (int p = 0; p < Count; ++p) {
        const double ms = frames_ ? total_[p] / frames_ : 0.0;
        sum += ms;
        std::snprintf(buf, sizeof buf, "%s%s %.2f ms", out.empty() ? "" : ", ", kNames[p], ms);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "; total %.2f ms; still shadows drawn in %d of %d frames", sum,
                  stillShadowDrawn_, frames_);
    return out + buf;
}

}  // namespace engine
