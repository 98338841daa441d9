// What the terminal receives for one key press in the main menu, against a full repaint: ncurses
// sends only the cells that changed.
//   bench_terminal [benchmark flags] [path/to/quorvane]
#include "pty_session.h"

namespace {

std::string gBinary;

// Down and Up in turn move the highlight between the first two entries; xterm sends the cursor
// keys in application mode once the program has switched the keypad on.
void BM_MainMenuKeyPress(benchmark::State& state) {
    using namespace qv::bench;
    const WorkDir dir;
    PtySession session(gBinary, dir.path());
    session.WaitFor("Press any key to start");
    session.WaitQuiet(100);
    const std::size_t beforeMenu = session.output().size();
    session.Send("x");
    session.WaitFor("MAIN MENU", beforeMenu);
    session.WaitQuiet(200);
    const std::size_t fullPaint = session.output().size() - beforeMenu;

    std::size_t keyBytes = 0;
    bool down = true;
    for (auto _ : state) {
        const std::size_t before = session.output().size();
        const auto sent = Clock::now();
        session.Send(down ? "\x1bOB" : "\x1bOA");
        down = !down;
        session.WaitQuiet(60);
        if (session.output().size() == before) {
            state.SkipWithError("the key press changed nothing on the screen");
            break;
        }
        keyBytes += session.output().size() - before;
        state.SetIterationTime(MillisecondsBetween(sent, session.lastByte()) / 1000.0);
    }
    state.counters["bytes_per_key"] =
        benchmark::Counter(static_cast<double>(keyBytes), benchmark::Counter::kAvgIterations);
    state.counters["full_paint_bytes"] = static_cast<double>(fullPaint);
}
BENCHMARK(BM_MainMenuKeyPress)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return qv::bench::RunBenchmarks(argc, argv, gBinary); }
