// Wheel quality: for each parameter set, the tickets of the generator's wheel and of the optimised
// wheel (both verified by the exact check), the lower bound and the seconds taken.
//
//   bench_wheel_quality [SECONDS] [THREADS] [N P G]...
//
// SECONDS defaults to 10 (or QV_WHEEL_SECONDS); THREADS to every hardware thread (0). Without
// N P G triples it runs n = 10..18 with 6 picks and guarantees 3, 4, 5 and with 5 picks and
// guarantees 3, 4. The published points it has to reach are marked in the last column.
// QV_WHEEL_STRATEGY=weighted or annealing runs that search on every thread instead of the mix.
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_optimiser.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Case {
    int n, p, g;
};

struct Published {
    Case at;
    int tickets;
};

// Published wheels the optimiser has to match in its seconds; for 18 numbers 4 if 6 the best
// published wheel has 42 tickets, and fewer would beat it.
constexpr Published kPublished[] = {{{12, 6, 4}, 6}, {{9, 6, 4}, 3}, {{11, 6, 5}, 22}, {{16, 6, 3}, 6}};

std::vector<Case> DefaultCases() {
    std::vector<Case> cases;
    for (int n = 10; n <= 18; ++n) {
        for (int g : {3, 4, 5}) cases.push_back({n, 6, g});
        for (int g : {3, 4}) cases.push_back({n, 5, g});
    }
    cases.push_back({9, 6, 4});
    return cases;
}

const char* Mark(const Case& c, int tickets) {
    if (c.n == 18 && c.p == 6 && c.g == 4) return tickets < 42 ? "beats 42" : "42 not beaten";
    for (const Published& p : kPublished)
        if (p.at.n == c.n && p.at.p == c.p && p.at.g == c.g)
            return tickets <= p.tickets ? "reached" : "MISSED";
    return "";
}

qv::WheelSearchStrategy StrategyFromEnvironment() {
    const char* env = std::getenv("QV_WHEEL_STRATEGY");
    const std::string_view name = env ? env : "";
    if (name == "weighted") return qv::WheelSearchStrategy::WeightedTabu;
    if (name == "annealing") return qv::WheelSearchStrategy::Annealing;
    return qv::WheelSearchStrategy::Portfolio;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    if (const char* env = std::getenv("QV_WHEEL_SECONDS")) seconds = std::atof(env);
    if (argc > 1) seconds = std::atof(argv[1]);
    const int threads = argc > 2 ? std::atoi(argv[2]) : 0;
    std::vector<Case> cases;
    for (int i = 3; i + 2 < argc; i += 3)
        cases.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2])});
    if (cases.empty()) cases = DefaultCases();

    std::printf("%3s %2s %2s %10s %10s %6s  %-58s %8s %8s %8s  %s\n", "n", "p", "g", "generator", "optimised",
                "bound", "bound from", "seconds", "rounds", "MiB", "published");
    for (const Case& c : cases) {
        qv::WheelOptimiseSettings settings;
        settings.seconds = seconds;
        settings.threads = threads;
        settings.strategy = StrategyFromEnvironment();
        const auto start = std::chrono::steady_clock::now();
        const qv::WheelOptimiseResult r = qv::OptimiseWheel(c.n, c.p, c.g, settings);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!r.error.empty()) {
            std::printf("%3d %2d %2d  %s\n", c.n, c.p, c.g, r.error.c_str());
            continue;
        }
        const bool holds = qv::CheckGuarantee(c.n, c.p, c.g, r.tickets).holds;
        std::printf("%3d %2d %2d %10d %10zu %6d  %-58.*s %8.2f %8ld %8.1f  %s%s\n", c.n, c.p, c.g,
                    r.plainTickets, r.tickets.size(), r.lowerBound.tickets,
                    static_cast<int>(r.lowerBound.reason.size()), r.lowerBound.reason.data(), took, r.rounds,
                    static_cast<double>(r.memoryBytes) / (1 << 20),
                    Mark(c, static_cast<int>(r.tickets.size())), holds ? "" : " CHECK FAILED");
        std::fflush(stdout);
    }
    return 0;
}
