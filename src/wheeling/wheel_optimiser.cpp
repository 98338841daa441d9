// The optimiser's portfolio: the threads, each with its own walker, meeting between rounds to
// share the smallest checked wheel and to look at the stop conditions; and the entry points.
#include "wheeling/wheel_optimiser.h"

#include "platform/parallel_for.h"
#include "wheeling/optimiser_walker.h"
#include "wheeling/wheel_search.h"

#include <algorithm>
#include <barrier>
#include <chrono>
#include <memory>

namespace qv {

namespace {

using optimiser::Problem;
using optimiser::Walker;

// Lookups one thread does between two meetings of the threads: a few milliseconds of work.
constexpr long kRoundWork = 1L << 19;

// In the mixed portfolio every fourth thread anneals, the others run the weighted search.
WheelSearchStrategy StrategyOf(WheelSearchStrategy chosen, int thread) {
    if (chosen != WheelSearchStrategy::Portfolio) return chosen;
    return thread % 4 == 3 ? WheelSearchStrategy::Annealing : WheelSearchStrategy::WeightedTabu;
}

class Portfolio {
public:
    Portfolio(int n, int p, int g, std::span<const WheelMask> start, const WheelLowerBound& bound,
              const WheelOptimiseSettings& settings)
        : problem_(n, p, g), bound_(bound), settings_(settings), best_(start.begin(), start.end()) {
        const int threads = settings.threads > 0 ? settings.threads : HardwareThreads();
        for (int i = 0; i < threads; ++i)
            walkers_.push_back(std::make_unique<Walker>(problem_, StrategyOf(settings.strategy, i),
                                                        settings.seed + static_cast<std::uint64_t>(i),
                                                        bound.tickets));
    }

    WheelOptimiseResult Run() {
        start_ = std::chrono::steady_clock::now();
        const auto meet = [this]() noexcept { Meet(); };
        const int threads = static_cast<int>(walkers_.size());
        std::barrier meeting(static_cast<std::ptrdiff_t>(threads), meet);
        // As many threads as walkers, so every walker runs at once and all meet at the barrier.
        // No stop flag here: a walker left out would leave the others waiting; the meetings
        // look at the stop flag instead.
        ParallelFor(threads, threads, nullptr,
                    [&](int i) { Work(*walkers_[static_cast<std::size_t>(i)], meeting); });
        WheelOptimiseResult result;
        result.tickets = best_;
        std::sort(result.tickets.begin(), result.tickets.end());
        result.lowerBound = bound_;
        result.provenOptimal = static_cast<int>(best_.size()) <= bound_.tickets;
        result.interrupted = interrupted_;
        result.elapsedSeconds = Elapsed();
        result.rounds = rounds_;
        result.threads = threads;
        result.memoryBytes = Bytes();
        return result;
    }

private:
    template <typename Barrier> void Work(Walker& walker, Barrier& meeting) {
        walker.Adopt(best_);
        while (!finished_) {
            walker.Run(kRoundWork);
            meeting.arrive_and_wait();
            if (!finished_) walker.Adopt(best_);
        }
    }

    // Between rounds, on one thread while the others wait: the smallest wheel in thread order is
    // checked exactly and taken; then the stop conditions.
    void Meet() {
        ++rounds_;
        for (const auto& walker : walkers_) {
            if (walker->FoundSize() >= static_cast<int>(best_.size())) continue;
            if (CheckGuarantee(problem_.n, problem_.p, problem_.g, walker->Found()).holds)
                best_ = walker->Found();
        }
        const double elapsed = Elapsed();
        interrupted_ = settings_.stop && settings_.stop->load();
        const int size = static_cast<int>(best_.size());
        finished_ = interrupted_ || size <= bound_.tickets || size <= settings_.goalTickets ||
                    (settings_.maxRounds > 0 && rounds_ >= settings_.maxRounds) ||
                    (settings_.seconds > 0 && elapsed >= settings_.seconds);
        if (settings_.progress && (finished_ || elapsed - lastProgress_ >= settings_.progressEverySeconds)) {
            lastProgress_ = elapsed;
            int searching = static_cast<int>(best_.size());
            for (const auto& walker : walkers_) searching = std::min(searching, walker->Size());
            settings_.progress({elapsed, searching, static_cast<int>(best_.size()), rounds_});
        }
    }

    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    std::size_t Bytes() const {
        std::size_t bytes = problem_.Bytes() + (std::size_t{1} << problem_.n) / 8;
        for (const auto& walker : walkers_) bytes += walker->Bytes();
        return bytes;
    }

    const Problem problem_;
    const WheelLowerBound bound_;
    const WheelOptimiseSettings& settings_;
    std::vector<std::unique_ptr<Walker>> walkers_;
    std::vector<WheelMask> best_;
    std::chrono::steady_clock::time_point start_;
    long rounds_ = 0;
    double lastProgress_ = 0;
    bool finished_ = false;
    bool interrupted_ = false;
};

WheelOptimiseResult Refused(std::string error) {
    WheelOptimiseResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

std::vector<WheelMask> GeneratorWheel(int n, int p, int g) {
    WheelSettings settings;
    for (int k = 1; k <= n && k <= kMaxWheelNumbers; ++k)
        settings.wheelNumbers[k] = static_cast<std::uint8_t>(k);
    return WheelSearch(n, p, g, WheelDigits(settings), nullptr, nullptr).tickets;
}

bool OptimisableWheel(int n, int p, int g) {
    return p >= 1 && p < n && n <= kMaxWheelNumbers && p <= kMaxPicksPerTicket && g >= 0 && g <= p;
}

WheelOptimiseResult OptimiseWheel(int n, int p, int g, const WheelOptimiseSettings& settings) {
    if (!OptimisableWheel(n, p, g)) return Refused("no wheel of these parameters can be optimised");
    const std::vector<WheelMask> plain = GeneratorWheel(n, p, g);
    return OptimiseWheel(n, p, g, plain, settings);
}

WheelOptimiseResult OptimiseWheel(int n, int p, int g, std::span<const WheelMask> start,
                                  const WheelOptimiseSettings& settings) {
    if (!OptimisableWheel(n, p, g)) return Refused("no wheel of these parameters can be optimised");
    if (!CheckGuarantee(n, p, g, start).holds)
        return Refused("the starting wheel does not hold the guarantee");
    const WheelLowerBound bound = WheelTicketLowerBound(n, p, g);
    WheelOptimiseResult result;
    if (static_cast<int>(start.size()) <= bound.tickets || g == p) {
        result.tickets.assign(start.begin(), start.end());
        std::sort(result.tickets.begin(), result.tickets.end());
        result.lowerBound = bound;
        result.provenOptimal = static_cast<int>(start.size()) <= bound.tickets;
    } else {
        auto portfolio = std::make_unique<Portfolio>(n, p, g, start, bound, settings);
        result = portfolio->Run();
    }
    result.plainTickets = static_cast<int>(start.size());
    return result;
}

} // namespace qv
