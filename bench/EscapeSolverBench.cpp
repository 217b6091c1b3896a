#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/modes/escape/EscapeLevelManager.h"
#include "game/modes/escape/EscapeSolver.h"

using namespace game;

namespace {
std::vector<EscapeLot> ShippedLots() {
    std::vector<EscapeLot> lots;
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "escape/%02d", i);
        lots.push_back(EscapeLevelManager::ReadLot(name));
    }
    return lots;
}
}  // namespace

// The whole shipped table, solved from the start of every level (the target: well under 1 s).
static void BM_EscapeSolveAllLevels(benchmark::State& state) {
    const std::vector<EscapeLot> lots = ShippedLots();
    size_t explored = 0;
    for (auto _ : state) {
        explored = 0;
        for (const EscapeLot& lot : lots) {
            EscapeSolution s = EscapeSolver::Solve(lot);
            explored += s.statesExplored;
            benchmark::DoNotOptimize(s.moves.data());
        }
    }
    state.counters["states"] = static_cast<double>(explored);
}
BENCHMARK(BM_EscapeSolveAllLevels)->Unit(benchmark::kMillisecond);

// One level at a time, with its par and the states the search looked at.
static void BM_EscapeSolveLevel(benchmark::State& state) {
    const EscapeLot lot = ShippedLots()[state.range(0)];
    EscapeSolution s;
    for (auto _ : state) {
        s = EscapeSolver::Solve(lot);
        benchmark::DoNotOptimize(s.moves.data());
    }
    state.counters["par"] = static_cast<double>(s.moves.size());
    state.counters["states"] = static_cast<double>(s.statesExplored);
}
BENCHMARK(BM_EscapeSolveLevel)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);
