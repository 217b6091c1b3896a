#pragma once
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/backend/scene/OffscreenView.h"

// Runs `step` and draws one 1280x720 frame per iteration, each finished (glFinish) as a swap
// would wait for it, and reports the median and 95th percentile in milliseconds, the slowest
// frame and how many took over twice the median (a hitch a player sees).
template <class Step>
void TimeFrames(benchmark::State& state, engine::OffscreenView& view, Step step) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        view.view().Render({1280, 720}, 0.0);
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(p * ms.size()))];
    };
    state.counters["median_ms"] = pct(0.5);
    state.counters["p95_ms"] = pct(0.95);
    state.counters["max_ms"] = ms.back();
    state.counters["over_2x_median"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 2.0 * pct(0.5)));
}
