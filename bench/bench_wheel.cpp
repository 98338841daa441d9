// The largest wheel searches: the search with its text, and the whole generation headless (screen model,
// the ticket lines on it, wheel.lot written to a temporary directory).
#include "app/app.h"
#include "headless_platform.h"
#include "platform/posix_files.h"
#include "platform/text_screen.h"
#include "wheeling/screens/wheel_generator.h"
#include "wheeling/wheel_search.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace qv {
namespace {

using namespace qv::bench;

// Times the wheel search and the generation for 18 numbers over the same three sets of picks and
// guarantee. SearchWith runs the search with a chosen cover check and turns the result into text.
// BM_GenerateWheel drives the app through a platform of headless stubs around a real screen model
// and real files. LargestSearches hands its triples to all three benchmarks, so their figures can
// be set side by side.
class NoKeys : public Keyboard {
public:
    // Answers at once with 27, the Escape code, so a read never blocks the run.
    int readChar() override { return 27; }
    bool keyPressed() override { return false; }
};
std::string Numbers1To18() {
    WheelSettings w;
    for (int k = 1; k <= 18; ++k) w.wheelNumbers[k] = static_cast<std::uint8_t>(k);
    return WheelDigits(w);
}

void Report(benchmark::State& state, const WheelSearchResult& r) {
    state.counters["candidates"] = static_cast<double>(r.candidates);
    state.counters["tickets"] = static_cast<double>(r.tickets.size());
}

void SearchWith(benchmark::State& state, CoverCheck check) {
    const int n = static_cast<int>(state.range(0)), p = static_cast<int>(state.range(1)),
              g = static_cast<int>(state.range(2));
    const std::string digits = Numbers1To18();
    // Kept outside the loop because Report reads the last result once the timing has ended.
    WheelSearchResult r;
    for (auto _ : state) {
        r = WheelSearch(n, p, g, digits, nullptr, [] { return false; }, {check});
        const std::string text = WheelSearchText(r);
        // Keeps the compiler from dropping a text that nothing else reads.
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, r);
}

void BM_WheelSearch(benchmark::State& state) { SearchWith(state, CoverCheck::Fastest); }
// The search comparing each candidate with every kept ticket, as lists with a repeated number need.
void BM_WheelSearchPairCount(benchmark::State& state) { SearchWith(state, CoverCheck::PairCount); }

// GenerateWheel end to end, headless, writing wheel.lot.
void BM_GenerateWheel(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    {
        // The app and its devices live in this block, so they are gone before the directory is
        // removed.
        TextScreen screen;
        NoDisplay display;
        NoKeys keys;
        Silent speaker;
        NoPause clock;
        NoPrinter printer;
        PosixFiles files;
        Platform platform{screen, display, keys, speaker, clock, printer, files};
        App app(platform);
        for (auto _ : state) {
            // The count is fixed at 18 here and range(0) is not read, so each triple has to start
            // with 18.
            for (int k = 1; k <= 18; ++k) app.wheel.wheelNumbers[k] = static_cast<std::uint8_t>(k);
            app.wheel.picksPerTicket = static_cast<int>(state.range(1));
            app.wheel.guarantee = static_cast<int>(state.range(2));
            GenerateWheel(app);
        }
        state.counters["lines"] = app.ticketsWindow.lineCount;
        // Four of the lines are taken as no tickets: 46 lines give 42.
        state.counters["tickets"] = app.ticketsWindow.lineCount - 4;
    }
    // Goes back first, so that the directory removed is no longer the current one.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

void LargestSearches(benchmark::internal::Benchmark* b) {
    b->Args({18, 9, 8})->Args({18, 8, 7})->Args({18, 6, 4})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WheelSearch)->Apply(LargestSearches);
BENCHMARK(BM_GenerateWheel)->Apply(LargestSearches);
BENCHMARK(BM_WheelSearchPairCount)->Apply(LargestSearches);

} // namespace
} // namespace qv

BENCHMARK_MAIN();
