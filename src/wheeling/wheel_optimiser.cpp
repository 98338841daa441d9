// The optimiser's portfolio: the threads, each with its own walker, meeting between rounds to
// share the smallest checked wheel and to look at the stop conditions; and the entry points.
#include "wheeling/wheel_optimiser.h"

#include "platform/parallel_for.h"
#include "wheeling/optimiser_orbits.h"
#include "wheeling/optimiser_walker.h"
#include "wheeling/wheel_search.h"

#include <algorithm>
#include <barrier>
#include <bit>
#include <chrono>
#include <memory>

namespace qv {

namespace {

using optimiser::OrbitWalker;
using optimiser::Problem;
using optimiser::Walker;

// Lookups one thread does between two meetings of the threads: a few milliseconds of work.
constexpr long kRoundWork = 1L << 19;

// In the mixed portfolio every fourth thread runs the weighted search, the others anneal: with
// more annealing threads the same rounds find smaller wheels, and the weighted threads, which
// learn which drawings are hard, keep the portfolio from following one kind of path.
WheelSearchStrategy StrategyOf(WheelSearchStrategy chosen, int thread) {
    if (chosen != WheelSearchStrategy::Portfolio) return chosen;
    return thread % 4 == 0 ? WheelSearchStrategy::WeightedTabu : WheelSearchStrategy::Annealing;
}

class Portfolio {
public:
    Portfolio(const WheelKind& kind, std::span<const WheelMask> start, const WheelLowerBound& bound,
              const WheelOptimiseSettings& settings)
        : kind_(kind), problem_(kind.numbers, kind.picks, kind.guarantee, kind.Condition()), bound_(bound),
          settings_(settings), budget_(settings.budget > 0), best_(start.begin(), start.end()) {
        const int threads = settings.threads > 0 ? settings.threads : HardwareThreads();
        const int keep = budget_ ? static_cast<int>(start.size()) : bound.tickets;
        // With three threads or more, every fourth thread from the third searches among the wheels
        // a turn of the numbers keeps, each from other turns (not with a budget, which must keep
        // its count of tickets).
        const std::vector<optimiser::Turn> turns = optimiser::TurnsFor(kind.numbers);
        const bool orbits = settings.strategy == WheelSearchStrategy::Portfolio && !budget_ && threads >= 3 &&
                            !turns.empty() && optimiser::OrbitSearchFits(problem_);
        const int orbitThreads = orbits ? (threads + 1) / 4 : 0;
        // Odd threads anneal from the cool start, the others (and a thread alone) from the warm one.
        for (int i = 0; i < threads; ++i) {
            const std::uint64_t seed = settings.seed + static_cast<std::uint64_t>(i);
            if (orbits && i % 4 == 2) {
                orbitWalkers_.push_back(std::make_unique<OrbitWalker>(
                    problem_, TurnsOf(turns, i / 4, orbitThreads), start, seed, bound.tickets));
                walkers_.push_back(nullptr);
                continue;
            }
            orbitWalkers_.push_back(nullptr);
            walkers_.push_back(std::make_unique<Walker>(problem_, StrategyOf(settings.strategy, i), seed,
                                                        keep, budget_, i % 2 == 1));
        }
        if (budget_) {
            const WheelCover cover = CheckKind(kind_, best_);
            bestUncovered_ = cover.sets - cover.covered;
        }
    }

    WheelOptimiseResult Run() {
        start_ = std::chrono::steady_clock::now();
        const auto meet = [this]() noexcept { Meet(); };
        const int threads = static_cast<int>(walkers_.size());
        std::barrier meeting(static_cast<std::ptrdiff_t>(threads), meet);
        // As many threads as walkers, so every walker runs at once and all meet at the barrier.
        // No stop flag here: a walker left out would leave the others waiting; the meetings
        // look at the stop flag instead.
        ParallelFor(threads, threads, nullptr, [&](int i) {
            const auto at = static_cast<std::size_t>(i);
            if (walkers_[at])
                Work(*walkers_[at], meeting);
            else
                Work(*orbitWalkers_[at], meeting);
        });
        WheelOptimiseResult result;
        result.tickets = best_;
        std::sort(result.tickets.begin(), result.tickets.end());
        result.lowerBound = bound_;
        result.provenOptimal = !budget_ && static_cast<int>(best_.size()) <= bound_.tickets;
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

    // An orbit thread keeps to its own search.
    template <typename Barrier> void Work(OrbitWalker& walker, Barrier& meeting) {
        while (!finished_) {
            walker.Run(kRoundWork);
            meeting.arrive_and_wait();
        }
    }

    // The turns of the k-th of `threads` orbit threads: every threads-th from the k-th, then the others.
    static std::vector<optimiser::Turn> TurnsOf(const std::vector<optimiser::Turn>& all, int k, int threads) {
        std::vector<optimiser::Turn> own;
        for (int pass = 0; pass < threads; ++pass)
            for (std::size_t i = static_cast<std::size_t>((k + pass) % threads); i < all.size();
                 i += static_cast<std::size_t>(threads))
                own.push_back(all[i]);
        return own;
    }

    // The smallest wheel in thread order that passes the exact check.
    void TakeSmallest() {
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            const int size = walkers_[i] ? walkers_[i]->FoundSize() : orbitWalkers_[i]->FoundSize();
            if (size >= static_cast<int>(best_.size())) continue;
            const std::vector<WheelMask>& found =
                walkers_[i] ? walkers_[i]->Found() : orbitWalkers_[i]->Found();
            if (CheckKind(kind_, found, true).holds) best_ = found;
        }
    }

    // The budget's tickets, in thread order, that the exact count finds leave fewest sets uncovered.
    void TakeBestShare() {
        for (const auto& walker : walkers_) {
            if (!walker || walker->Found().empty() || walker->FoundUncovered() >= bestUncovered_) continue;
            const WheelCover cover = CheckKind(kind_, walker->Found());
            if (cover.sets - cover.covered < bestUncovered_) {
                best_ = walker->Found();
                bestUncovered_ = cover.sets - cover.covered;
            }
        }
    }

    // Between rounds, on one thread while the others wait: the best wheel is checked exactly and
    // taken; then the stop conditions.
    void Meet() {
        ++rounds_;
        if (budget_)
            TakeBestShare();
        else
            TakeSmallest();
        const double elapsed = Elapsed();
        interrupted_ = settings_.stop && settings_.stop->load();
        const int size = static_cast<int>(best_.size());
        const bool reached =
            budget_ ? bestUncovered_ == 0 : size <= bound_.tickets || size <= settings_.goalTickets;
        finished_ = interrupted_ || reached || (settings_.maxRounds > 0 && rounds_ >= settings_.maxRounds) ||
                    (settings_.seconds > 0 && elapsed >= settings_.seconds);
        if (settings_.progress && (finished_ || elapsed - lastProgress_ >= settings_.progressEverySeconds)) {
            lastProgress_ = elapsed;
            int searching = static_cast<int>(best_.size());
            for (const auto& walker : walkers_)
                if (walker) searching = std::min(searching, walker->Size());
            settings_.progress(
                {elapsed, searching, static_cast<int>(best_.size()), rounds_, budget_ ? bestUncovered_ : 0});
        }
    }

    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    std::size_t Bytes() const {
        std::size_t bytes = problem_.Bytes() + (std::size_t{1} << problem_.n) / 8;
        for (const auto& walker : walkers_)
            if (walker) bytes += walker->Bytes();
        for (const auto& walker : orbitWalkers_)
            if (walker) bytes += walker->Bytes();
        return bytes;
    }

    const WheelKind kind_;
    const Problem problem_;
    const WheelLowerBound bound_;
    const WheelOptimiseSettings& settings_;
    const bool budget_;
    // One of the two per thread, the other null.
    std::vector<std::unique_ptr<Walker>> walkers_;
    std::vector<std::unique_ptr<OrbitWalker>> orbitWalkers_;
    std::vector<WheelMask> best_;
    std::uint64_t bestUncovered_ = 0; // with a budget: the sets best_ leaves uncovered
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

// The positions other than the keys, lowest first.
std::vector<WheelMask> FreePositions(const WheelKind& kind) {
    std::vector<WheelMask> free;
    for (int k = 0; k < kind.numbers; ++k)
        if (((kind.keys >> k) & 1) == 0) free.push_back(WheelMask{1} << k);
    return free;
}

// The kind of the numbers other than the keys, on positions 1..n - keys.
WheelKind WithoutKeys(const WheelKind& kind) {
    const int k = kind.KeyCount();
    return {kind.numbers - k, kind.picks - k, kind.guarantee - k, kind.Condition() - k, 0};
}

// A ticket of the numbers other than the keys, on the positions of the whole kind with the keys.
WheelMask WithKeys(const WheelKind& kind, const std::vector<WheelMask>& free, WheelMask ticket) {
    WheelMask out = kind.keys;
    for (WheelMask rest = ticket; rest != 0; rest &= rest - 1)
        out |= free[static_cast<std::size_t>(std::countr_zero(rest))];
    return out;
}

// The plain wheel of a kind without keys: the generator's, for a guarantee the condition keeps.
std::vector<WheelMask> SoundGeneratorWheel(const WheelKind& kind) {
    return GeneratorWheel(kind.numbers, kind.picks, kind.guarantee + kind.picks - kind.Condition());
}

// The search of a kind without keys from a wheel that holds it (or with a budget, any wheel).
WheelOptimiseResult Search(const WheelKind& kind, std::span<const WheelMask> plain,
                           const WheelOptimiseSettings& settings) {
    const int n = kind.numbers, p = kind.picks, g = kind.guarantee, m = kind.Condition();
    const std::size_t budget = static_cast<std::size_t>(std::max(settings.budget, 0));
    const bool withBudget = budget > 0 && budget < plain.size();
    const std::span<const WheelMask> start = withBudget ? plain.first(budget) : plain;
    if (!withBudget && !CheckKind(kind, start, true).holds)
        return Refused("the starting wheel does not hold the guarantee");
    const WheelLowerBound bound = WheelTicketLowerBound(n, p, g, m);
    WheelOptimiseResult result;
    if (!withBudget && (static_cast<int>(start.size()) <= bound.tickets || (g == p && m == p))) {
        result.tickets.assign(start.begin(), start.end());
        std::sort(result.tickets.begin(), result.tickets.end());
        result.lowerBound = bound;
        result.provenOptimal = static_cast<int>(start.size()) <= bound.tickets;
    } else {
        WheelOptimiseSettings run = settings;
        run.budget = withBudget ? static_cast<int>(budget) : 0;
        auto portfolio = std::make_unique<Portfolio>(kind, start, bound, run);
        result = portfolio->Run();
    }
    result.plainTickets = static_cast<int>(plain.size());
    result.bounds = WheelLowerBounds(n, p, g, m);
    const WheelCover cover = CheckKind(kind, result.tickets);
    result.sets = cover.sets;
    result.covered = cover.covered;
    result.plainCovered = CheckKind(kind, start).covered;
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

bool OptimisableKind(const WheelKind& kind) {
    return OptimisableWheel(kind.numbers, kind.picks, kind.guarantee) && CheckableKind(kind);
}

std::vector<WheelMask> PlainWheel(const WheelKind& kind) {
    if (!OptimisableKind(kind)) return {};
    const std::vector<WheelMask> free = FreePositions(kind);
    std::vector<WheelMask> tickets;
    for (WheelMask t : SoundGeneratorWheel(WithoutKeys(kind))) tickets.push_back(WithKeys(kind, free, t));
    return tickets;
}

WheelOptimiseResult OptimiseKind(const WheelKind& kind, const WheelOptimiseSettings& settings) {
    if (!OptimisableKind(kind)) return Refused("no wheel of these parameters can be optimised");
    const WheelKind others = WithoutKeys(kind);
    WheelOptimiseResult result = Search(others, SoundGeneratorWheel(others), settings);
    if (!result.error.empty() || kind.keys == 0) return result;
    const std::vector<WheelMask> free = FreePositions(kind);
    for (WheelMask& t : result.tickets) t = WithKeys(kind, free, t);
    std::sort(result.tickets.begin(), result.tickets.end());
    return result;
}

WheelOptimiseResult OptimiseWheel(int n, int p, int g, const WheelOptimiseSettings& settings) {
    return OptimiseKind({n, p, g, p, 0}, settings);
}

WheelOptimiseResult OptimiseWheel(int n, int p, int g, std::span<const WheelMask> start,
                                  const WheelOptimiseSettings& settings) {
    if (!OptimisableWheel(n, p, g)) return Refused("no wheel of these parameters can be optimised");
    return Search({n, p, g, p, 0}, start, settings);
}

} // namespace qv
