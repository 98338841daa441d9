// The walk-forward back-test over the shared 6/49 history: the last 1,203 drawings as targets (the
// last 15 years), each analysed on the 200 drawings before it, six numbers per method, the best
// 10. Prints the time with one thread and with every core, and checks that both give the same
// summary. The history is read by the import reader, as `quorvane backtest` reads it.
//
// Arguments (both optional): the history (anything `quorvane import` reads) and the number of
// targets.
#include "platform/failure.h"
#include "platform/path_files.h"
#include "prediction/backtest.h"
#include "results/history_import.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<qv::HistoryDrawing> ReadHistory(const std::string& path) {
    std::string source;
    try {
        source = qv::ReadPathFile(path, 256u << 20);
    } catch (const qv::IoFailure& f) {
        std::fprintf(stderr, "cannot read %s (failure %d)\n", path.c_str(), f.code);
        std::exit(1);
    }
    qv::ImportOptions whole;
    whole.wholeHistory = true;
    const qv::ImportReport report = qv::ImportHistory(source, whole);
    if (report.status != qv::ImportStatus::Done) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), report.error.c_str());
        std::exit(1);
    }
    std::vector<qv::HistoryDrawing> history;
    for (const qv::ImportedDrawing& d : report.drawings) history.push_back({d.label, d.numbers});
    return history;
}

qv::BacktestReport Timed(const std::vector<qv::HistoryDrawing>& history, qv::BacktestSettings s, int threads,
                         double& seconds) {
    s.threads = threads;
    const auto t0 = std::chrono::steady_clock::now();
    qv::BacktestReport r = qv::RunBacktest(history, s);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

bool SameSummary(const qv::BacktestReport& a, const qv::BacktestReport& b) {
    if (a.strategies.size() != b.strategies.size() || a.verdict != b.verdict) return false;
    for (std::size_t i = 0; i < a.strategies.size(); ++i)
        if (a.strategies[i].atLeast != b.strategies[i].atLeast ||
            a.strategies[i].meanHits != b.strategies[i].meanHits)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "/work/shared/data/lotto649-history.csv";
    const auto history = ReadHistory(path);
    qv::BacktestSettings s;
    s.window = 200;
    s.targets = argc > 2 ? std::atoi(argv[2]) : 1203;
    s.numbersPerMethod = 6;
    s.minimumHits = 3;
    s.bestCount = 10;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const bool quick = std::getenv("QV_BENCH_QUICK") != nullptr;

    double all = 0, one = 0;
    const qv::BacktestReport r = Timed(history, s, cores, all);
    std::printf("history: %zu drawings; targets: %zu, %s to %s\n", history.size(), r.targets.size(),
                r.targets.front().date.c_str(), r.targets.back().date.c_str());
    std::printf("all threads (%d): %.2f s (%.1f ms per target and core)\n", cores, all,
                1000 * all * cores / static_cast<double>(r.targets.size()));
    if (!quick) {
        const qv::BacktestReport single = Timed(history, s, 1, one);
        std::printf("one thread:      %.2f s (%.1f ms per target); speed-up %.1fx; same summary: %s\n", one,
                    1000 * one / static_cast<double>(single.targets.size()), one / all,
                    SameSummary(r, single) ? "yes" : "NO");
    }
    for (const auto& st : r.strategies) {
        std::printf("  %-36s n=%5d mean hits %.3f  >=%d: %6.2f %% [%5.2f, %5.2f]  chance %5.2f %%",
                    st.name.c_str(), st.predictions, st.meanHits, s.minimumHits, 100 * st.share,
                    100 * st.interval.low, 100 * st.interval.high, 100 * st.chanceShare);
        if (st.pValue) std::printf("  p %.4f adj %.4f", *st.pValue, *st.adjustedP);
        if (st.inSampleShare) std::printf("  in-sample %5.2f %%", 100 * *st.inSampleShare);
        std::printf("\n");
    }
    std::printf("%s\n", r.verdict.c_str());
    return 0;
}
