// The wheel as the user meets it: in the WHEELING MENU, from ENTER on "Wheel" (the generation,
// its tickets written on the screen model and to wheel.lot) until the tickets window shows the
// last page, with the last ticket on screen. Headless: the real screen model and files, no
// terminal.
#include "app/app.h"
#include "headless_platform.h"
#include "wheeling/screens/wheeling_menu.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

// Down to "Wheel", ENTER (generate), ENTER (open the tickets), End, then ESC twice to leave.
// The time runs from handing out the first ENTER until the key after End is asked for, which
// is when the last page stands on the screen.
class TimedKeys : public Keyboard {
public:
    explicit TimedKeys(const TextScreen& screen) : screen_(screen) {}
    void Restart() { next_ = 0; }
    int readChar() override {
        if (next_ == kStopAt) {
            stopped_ = Clock::now();
            shown_ = screen_;
        }
        const int c = next_ < kScript.size() ? kScript[next_] : 27;
        if (next_ == kStartAt) started_ = Clock::now();
        ++next_;
        return c;
    }
    bool keyPressed() override { return false; }
    double Seconds() const { return std::chrono::duration<double>(stopped_ - started_).count(); }
    // The screen as it stood when the time stopped.
    const TextScreen& Shown() const { return shown_; }

private:
    inline static const std::vector<int> kScript = {0, 80, 13, 13, 0, 79, 27, 27};
    static constexpr std::size_t kStartAt = 2, kStopAt = 6;
    const TextScreen& screen_;
    TextScreen shown_;
    std::size_t next_ = 0;
    Clock::time_point started_, stopped_;
};

// The last ticket line of wheel.lot (the line before the empty line and the total).
std::string LastTicket(const std::string& file) {
    const std::size_t total = file.rfind("\r\n\r\nTotal ");
    if (total == std::string::npos) return {};
    const std::size_t start = file.rfind("\r\n", total - 1);
    return file.substr(start + 2, total - start - 2);
}

bool OnScreen(const TextScreen& screen, const std::string& line) {
    for (int row = 6; row <= 22; ++row)
        if (screen.rowText(row).substr(21, line.size()) == line) return true;
    return false;
}

void BM_WheelToLastTicketOnScreen(benchmark::State& state) {
    const int p = static_cast<int>(state.range(1)), g = static_cast<int>(state.range(2));
    bench::ScratchDir dir;
    TextScreen screen;
    bench::NoDisplay display;
    TimedKeys keys(screen);
    bench::Silent speaker;
    bench::NoPause pause;
    bench::NoPrinter printer;
    PosixFiles files;
    Platform platform{screen, display, keys, speaker, pause, printer, files};
    App app(platform);
    for (auto _ : state) {
        for (int k = 1; k <= 18; ++k) app.wheel.wheelNumbers[k] = static_cast<std::uint8_t>(k);
        app.wheel.picksPerTicket = p;
        app.wheel.guarantee = g;
        InvalidateWheel(app);
        keys.Restart();
        RunWheelingMenu(app);
        state.SetIterationTime(keys.Seconds());
    }
    const std::string last = LastTicket(files.readAll("wheel.lot"));
    if (last.empty() || !OnScreen(keys.Shown(), last)) {
        state.SkipWithError("the last ticket is not on the screen");
        return;
    }
    state.counters["lines"] = app.ticketsWindow.lineCount;
}

BENCHMARK(BM_WheelToLastTicketOnScreen)
    ->Args({18, 9, 8})
    ->Args({18, 6, 4})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv

BENCHMARK_MAIN();
