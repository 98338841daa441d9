// The analysis run over 200 real drawings of a 6-of-49 game with 24 numbers per method, a
// minimum of 3 hits and the numbers listed under each hit: headless (the domain run and
// analysis.lot), and inside the program with its screen. Prints the time per run and the
// method runs per second.
#include "analysis/analysis_engine.h"
#include "analysis/screens/analysis_run.h"
#include "app/app.h"
#include "platform/posix_files.h"
#include "platform/text_screen.h"
#include "results/results_format.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace qv {
namespace {

// The drawings of the sample working file, read by the program's own reader.
DrawTable SampleDraws() {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/data/analysis_649_200.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    DrawTable t;
    if (ParseResultsText(text.str(), t) != LoadOutcome::Loaded) std::abort();
    return t;
}

AnalysisSettings BenchSettings(const DrawTable& t) {
    AnalysisSettings s;
    s.numbersPerMethod = 24;
    s.minimumHits = 3;
    s.showPredictions = true;
    s.predictFor = t.drawCount + 1;
    return s;
}

// A scratch directory that is the current directory while it lives: in memory (/dev/shm) where
// there is one, so the figures measure the program and not the disk (writing analysis.lot
// replaces it durably, with an fsync, which on a disk adds its own wait), or in QV_BENCH_DIR.
std::filesystem::path ScratchBase() {
    if (const char* dir = std::getenv("QV_BENCH_DIR")) return dir;
    if (std::filesystem::is_directory("/dev/shm")) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct ScratchDir {
    ScratchDir() : previous(std::filesystem::current_path()) {
        path = ScratchBase() / ("quorvane-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~ScratchDir() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
    std::filesystem::path previous, path;
};

// Counts the method runs: each depth runs once per start.
struct RunCounter {
    long runs = 0;
    int predictFor = 0;
    void Depth(const MethodId& m) { runs += std::max(0, predictFor - 1 - m.depth); }
};

void SetCounters(benchmark::State& state, long runsPerAnalysis, std::size_t reportBytes) {
    state.counters["method_runs"] = static_cast<double>(runsPerAnalysis);
    state.counters["method_runs_per_s"] = benchmark::Counter(static_cast<double>(runsPerAnalysis),
                                                             benchmark::Counter::kIsIterationInvariantRate);
    state.counters["report_bytes"] = static_cast<double>(reportBytes);
}

// The sample drawings, the settings and the tables of one headless run.
struct Headless {
    Headless() : draws(SampleDraws()), settings(BenchSettings(draws)) {}
    void Run(ReportText& text, AnalysisHooks hooks = {}) {
        AnalysisRun(draws, settings, AnalysisTables{output, *hits, ratings}, text, std::move(hooks)).Run();
    }
    const DrawTable draws;
    const AnalysisSettings settings;
    MethodOutput output;
    std::unique_ptr<HitTable> hits = std::make_unique<HitTable>();
    RatingList ratings;
};

void BM_AnalysisHeadless(benchmark::State& state) {
    Headless run;
    ScratchDir dir;
    PosixFiles files;
    RunCounter counter{0, run.settings.predictFor};
    std::size_t bytes = 0;
    for (auto _ : state) {
        counter.runs = 0;
        ReportText text;
        AnalysisHooks hooks;
        hooks.keyWaiting = [] { return false; };
        hooks.tone = [](int, int) {};
        hooks.progress = [&](const MethodId& m) { counter.Depth(m); };
        run.Run(text, std::move(hooks));
        files.writeAll("analysis.lot", text.text());
        bytes = text.text().size();
        benchmark::DoNotOptimize(run.ratings.ratingCount);
    }
    SetCounters(state, counter.runs, bytes);
}
BENCHMARK(BM_AnalysisHeadless)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The two parts of the headless run: the run with analysis.lot's text built in memory, and
// writing that text to the file.
void BM_AnalysisHeadlessInMemory(benchmark::State& state) {
    Headless run;
    for (auto _ : state) {
        ReportText text;
        run.Run(text);
        benchmark::DoNotOptimize(text.text().data());
    }
}
BENCHMARK(BM_AnalysisHeadlessInMemory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_WriteAnalysisLot(benchmark::State& state) {
    Headless run;
    ReportText text;
    run.Run(text);
    ScratchDir dir;
    PosixFiles files;
    for (auto _ : state) files.writeAll("analysis.lot", text.text());
    state.counters["report_bytes"] = static_cast<double>(text.text().size());
}
BENCHMARK(BM_WriteAnalysisLot)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Devices that do nothing: the screen is the model only, no key ever arrives.
struct QuietKeyboard : Keyboard {
    int readChar() override { return 13; }
    bool keyPressed() override { return false; }
};
struct QuietSpeaker : Speaker {
    void tone(int, int) override {}
};
struct QuietClock : Clock {
    void delay(int) override {}
};
struct NoPrinter : Printer {
    void printJob(std::string_view) override {}
};
struct HeadlessScreen : Display {
    bool monochrome() const override { return false; }
    void present() override {}
    void presentSoon() override {}
    void restore(const TextScreen*, int) override {}
    void notice(std::string_view) override {}
};

void BM_AnalysisInProgram(benchmark::State& state) {
    ScratchDir dir;
    TextScreen screen;
    HeadlessScreen display;
    QuietKeyboard keyboard;
    QuietSpeaker speaker;
    QuietClock clock;
    NoPrinter printer;
    PosixFiles files;
    Platform platform{screen, display, keyboard, speaker, clock, printer, files};
    auto app = std::make_unique<App>(platform);
    app->hitTable = std::make_unique<HitTable>();
    app->draws = SampleDraws();
    app->settings = BenchSettings(app->draws);
    for (auto _ : state) {
        app->analysisWindow.done = false;
        RunAnalysis(*app);
        benchmark::DoNotOptimize(app->analysisWindow.lineCount);
    }
    Headless same;
    RunCounter counter{0, same.settings.predictFor};
    AnalysisHooks hooks;
    hooks.progress = [&](const MethodId& m) { counter.Depth(m); };
    ReportText text;
    same.Run(text, std::move(hooks));
    SetCounters(state, counter.runs, text.text().size());
    state.counters["report_lines"] = app->analysisWindow.lineCount;
}
BENCHMARK(BM_AnalysisInProgram)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace
} // namespace qv

BENCHMARK_MAIN();
