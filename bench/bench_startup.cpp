// From exec to the title screen waiting for its key. The title is drawn, then it pauses 100 ms
// before the prompt (a fixed part of the figure); its chirps cost no time on a terminal.
//   bench_startup [benchmark flags] [path/to/quorvane]
#include "pty_session.h"

namespace {

std::string gBinary;

void BM_StartUpToTitlePrompt(benchmark::State& state) {
    using namespace qv::bench;
    const WorkDir dir;
    double toTitle = 0, titleToPrompt = 0;
    for (auto _ : state) {
        PtySession session(gBinary, dir.path());
        const auto title = session.WaitFor("Q U O R V A N E");
        const auto prompt = session.WaitFor("Press any key to start");
        toTitle += MillisecondsBetween(session.started(), title);
        titleToPrompt += MillisecondsBetween(title, prompt);
        state.SetIterationTime(MillisecondsBetween(session.started(), prompt) / 1000.0);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["to_title_ms"] = benchmark::Counter(toTitle, avg);
    state.counters["title_to_prompt_ms"] = benchmark::Counter(titleToPrompt, avg);
}
BENCHMARK(BM_StartUpToTitlePrompt)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return qv::bench::RunBenchmarks(argc, argv, gBinary); }
