// Arguments (both optional): the history's CSV file and the number of targets.
//
// The walk-forward back-test over the shared 6/49 history: the last 1,203 drawings as targets,
// each analysed on the 200 drawings before it, six numbers per method, the best 10. Prints the
// time with one thread and with every core, and checks that both give the same summary.
//
// The history is read by a small local reader of its CSV form (date,n1..n6,bonus) until the
// import reader lands; then this should read it with that reader instead.
#include "prediction/backtest.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

int MonthOf(const std::string& name) {
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    for (int m = 0; m < 12; ++m)
        if (name == kMonths[m]) return m + 1;
    return 0;
}

// "June 12, 1982" as a working file dates it: 06/12/82.
std::string ShortDate(const std::string& text) {
    std::istringstream in(text);
    std::string month, day;
    int year = 0;
    in >> month >> day >> year;
    if (!day.empty() && day.back() == ',') day.pop_back();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", MonthOf(month), std::atoi(day.c_str()), year % 100);
    return buf;
}

std::vector<qv::HistoryDrawing> ReadHistory(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::vector<qv::HistoryDrawing> history;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '"') continue;
        const std::size_t close = line.find('"', 1);
        qv::HistoryDrawing d;
        d.date = ShortDate(line.substr(1, close - 1));
        std::istringstream fields(line.substr(close + 2));
        std::string field;
        while (std::getline(fields, field, ',') && d.numbers.size() < 6)
            d.numbers.push_back(std::atoi(field.c_str()));
        history.push_back(std::move(d));
    }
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
