// Wheels as players buy them: for a table of conditions (g if m), budgets of tickets and key
// numbers, the optimiser's result after SECONDS beside the plain wheel's, each checked exactly;
// then the exact cover over a 6/49 game of an 18-number wheel of 2,000 tickets, timed.
//
//   bench_wheel_buy [SECONDS] [THREADS]
//
// SECONDS defaults to 10 (or QV_WHEEL_SECONDS); THREADS to every hardware thread (0).
#include "wheeling/ticket_lines.h"
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_cover.h"
#include "wheeling/wheel_optimiser.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs each row of kCases through the optimiser, has CheckKind count the cover of the returned
// tickets again, and prints one line per case. RunCase prints shares of the covered sets when a
// budget really limits the wheel, and ticket counts with the lower bound otherwise. After the
// table, TimeCover measures CoverOverGame on its own.
struct Case {
    const char* name;
    qv::WheelKind kind;
    // 0 means no budget.
    int budget;
};

// Position k sets bit k - 1, so Keys({1, 2}) is binary 11, or 3. Positions count from 1; a 0 would
// shift by a negative amount.
qv::WheelMask Keys(std::initializer_list<int> positions) {
    qv::WheelMask m = 0;
    for (int k : positions) m |= qv::WheelMask{1} << (k - 1);
    return m;
}

// Where a name gives no "if", the fourth value equals the picks, 6. Names beyond 18 characters
// would push the printed columns out of line.
const Case kCases[] = {
    {"12/6/4 if 5", {12, 6, 4, 5, 0}, 0},          {"14/6/4 if 5", {14, 6, 4, 5, 0}, 0},
    {"15/6/3 if 4", {15, 6, 3, 4, 0}, 0},          {"18/6/4 if 5", {18, 6, 4, 5, 0}, 0},
    {"12/6/5 budget 10", {12, 6, 5, 6, 0}, 10},    {"12/6/5 budget 20", {12, 6, 5, 6, 0}, 20},
    {"18/6/4 budget 10", {18, 6, 4, 6, 0}, 10},    {"18/6/4 budget 20", {18, 6, 4, 6, 0}, 20},
    {"14/6/4 key 1", {14, 6, 4, 6, Keys({1})}, 0}, {"14/6/4 keys 1 2", {14, 6, 4, 6, Keys({1, 2})}, 0},
    {"18/6/4 key 1", {18, 6, 4, 6, Keys({1})}, 0}, {"18/6/5 keys 1 2", {18, 6, 5, 6, Keys({1, 2})}, 0},
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void RunCase(const Case& c, double seconds, int threads) {
    qv::WheelOptimiseSettings settings;
    settings.seconds = seconds;
    settings.threads = threads;
    settings.budget = c.budget;
    const auto start = std::chrono::steady_clock::now();
    const qv::WheelOptimiseResult r = qv::OptimiseKind(c.kind, settings);
    // Taken before the check below, so only the optimiser's time is reported.
    const double took = Seconds(start);
    if (!r.error.empty()) {
        std::printf("%-18s %s\n", c.name, r.error.c_str());
        return;
    }
    const qv::WheelCover cover = qv::CheckKind(c.kind, r.tickets);
    // A budget the plain wheel already fits in does not count: with 20 allowed and 15 plain
    // tickets, the full guarantee is still demanded.
    const bool budgeted = c.budget > 0 && c.budget < r.plainTickets;
    // Under a budget the cover may be partial, so the check compares the optimiser's count of
    // covered sets with its own and wants the keys on every ticket.
    const bool sound = budgeted ? cover.covered == r.covered && cover.keysOnEveryTicket : cover.holds;
    if (budgeted)
        std::printf("%-18s %9.2f %% %9.2f %% %6s  %-58s %7.2f %7ld%s\n", c.name,
                    100.0 * static_cast<double>(r.plainCovered) / static_cast<double>(r.sets),
                    100.0 * static_cast<double>(r.covered) / static_cast<double>(r.sets), "",
                    "(share of the sets)", took, r.rounds, sound ? "" : "  CHECK FAILED");
    else
        std::printf("%-18s %11d %11zu %6d  %-58.*s %7.2f %7ld%s\n", c.name, r.plainTickets, r.tickets.size(),
                    r.lowerBound.tickets, static_cast<int>(r.lowerBound.reason.size()),
                    r.lowerBound.reason.data(), took, r.rounds, sound ? "" : "  CHECK FAILED");
    // Shows each row as soon as its case ends, even when the output goes to a pipe.
    std::fflush(stdout);
}

// 2,000 tickets of 6 of 18 numbers, their cover over 6/49, best of five runs.
void TimeCover() {
    // The fixed seed repeats the same choice of tickets from run to run of one build.
    std::mt19937 random(1);
    std::vector<qv::WheelMask> all;
    qv::ForEachDrawing(18, 6, [&](qv::WheelMask d) {
        all.push_back(d);
        return true;
    });
    // Shuffled before the cut to 2,000, so the tickets are not merely the first ones in the order
    // of enumeration.
    std::shuffle(all.begin(), all.end(), random);
    all.resize(2000);
    std::vector<int> numbers(18);
    std::iota(numbers.begin(), numbers.end(), 1);
    const std::vector<std::vector<int>> tickets = qv::TicketNumbers(numbers, all);
    double best = 1e9;
    qv::GameCover cover;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        cover = qv::CoverOverGame(tickets, 49, 6);
        // The shortest run is the one least disturbed by other work on the machine.
        best = std::min(best, Seconds(start));
    }
    std::printf("\ncover of 2000 tickets on 18 numbers over 6/49: %.4f s (best of 5); 3+ hits in %.3f %% of "
                "drawings, 4+ in %.4f %%\n",
                best, 100.0 * static_cast<double>(cover.atLeast[3]) / static_cast<double>(cover.drawings),
                100.0 * static_cast<double>(cover.atLeast[4]) / static_cast<double>(cover.drawings));
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    // The argument is read after the variable and so wins over it; text that is no number gives 0.
    if (const char* env = std::getenv("QV_WHEEL_SECONDS")) seconds = std::atof(env);
    if (argc > 1) seconds = std::atof(argv[1]);
    const int threads = argc > 2 ? std::atoi(argv[2]) : 0;
    // These widths have to match both row formats in RunCase; a share takes 9 characters and " %",
    // which makes the same 11 as a count.
    std::printf("%-18s %11s %11s %6s  %-58s %7s %7s\n", "case", "plain", "optimised", "bound", "bound from",
                "seconds", "rounds");
    for (const Case& c : kCases) RunCase(c, seconds, threads);
    TimeCover();
    return 0;
}
