// The exact check of the largest wheels: the guarantee over every drawing inside the wheeled
// numbers, and the distribution of the best ticket's hits.
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_optimiser.h"

#include <benchmark/benchmark.h>

namespace qv {
namespace {

// The wheel is generated before the loop, so only the check is timed. The result passes through
// DoNotOptimize, which keeps the compiler from dropping the call as unused.
void BM_CheckGuarantee(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), p = static_cast<int>(state.range(1)),
              g = static_cast<int>(state.range(2));
    const std::vector<WheelMask> wheel = GeneratorWheel(n, p, g);
    bool holds = false;
    for (auto _ : state) {
        holds = CheckGuarantee(n, p, g, wheel).holds;
        benchmark::DoNotOptimize(holds);
    }
    state.counters["tickets"] = static_cast<double>(wheel.size());
    // The number of ways to draw p of the n wheeled numbers: 48620 for n = 18 and p = 9, 18564 for
    // p = 6.
    state.counters["drawings"] = static_cast<double>(Binomial(n, p));
}

// Here g only shapes the generated wheel; the distribution itself takes n, p and the tickets.
void BM_BestHitDistribution(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), p = static_cast<int>(state.range(1)),
              g = static_cast<int>(state.range(2));
    const std::vector<WheelMask> wheel = GeneratorWheel(n, p, g);
    for (auto _ : state) {
        const HitDistribution h = BestHitDistribution(n, p, wheel);
        benchmark::DoNotOptimize(h.drawings.data());
    }
    state.counters["tickets"] = static_cast<double>(wheel.size());
}

// Each triple is n, p, g, the order in which both benchmarks read range(0) to range(2).
void LargestWheels(benchmark::internal::Benchmark* b) {
    b->Args({18, 9, 8})->Args({18, 8, 7})->Args({18, 6, 4})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CheckGuarantee)->Apply(LargestWheels);
BENCHMARK(BM_BestHitDistribution)->Apply(LargestWheels);

} // namespace
} // namespace qv

BENCHMARK_MAIN();
