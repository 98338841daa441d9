#pragma once
// One thread's search of the optimiser, private to it: the tables of the problem, which the
// threads share read-only, and the walker, which moves the tickets of its own wheel until every
// drawing is hit g times again, then drops a ticket and goes on.
#include "wheeling/optimiser_random.h"
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_optimiser.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qv::optimiser {

// The k-th lowest set bit of a mask (k from 0).
inline WheelMask NthBit(WheelMask mask, std::uint32_t k) {
    for (; k > 0; --k) mask &= mask - 1;
    return mask & (~mask + 1);
}

struct CoverPattern {
    std::uint32_t inside;  // numbers kept from the ticket, as a pattern over its p positions
    std::uint32_t outside; // numbers taken from the rest, over its n - p positions
};

// Every drawing the condition counts (m of the n positions), and the patterns that spread a
// ticket of p positions into the drawings it hits g times.
struct Problem {
    Problem(int n_, int p_, int g_, int m_);
    std::size_t Bytes() const;

    int n, p, g, m;
    WheelMask all;
    std::vector<std::int32_t> rank; // drawing index of each p-subset, -1 for other sets
    std::vector<WheelMask> drawings;
    std::vector<CoverPattern> patterns; // one per drawing a ticket hits g times
    std::size_t justHit = 0;            // the first patterns, those of drawings hit exactly g times
    // For each place of a ticket's number taken out and each place of a number taken in (among
    // the n - p others), the patterns of those first ones whose drawings the swap loses: they keep
    // the number taken out and not the one taken in. Every pair has as many of them.
    std::vector<std::uint16_t> lostBySwap;
    std::size_t lostPerSwap = 0;
};

// One thread's copy of the wheel and its search: which drawings each ticket hits g times and
// which ones no ticket hits, changed one swap at a time by the weighted search or the annealing.
class Walker {
public:
    // A walker with a budget keeps its size and remembers the wheel that left the fewest drawings
    // uncovered; otherwise it drops a ticket whenever its wheel is complete, down to the bound.
    // With `coolStart` the annealing begins each size cooler.
    Walker(const Problem& problem, WheelSearchStrategy strategy, std::uint64_t seed, int lowerBound,
           bool budget = false, bool coolStart = false);

    // Starts over from `tickets`: the counts of every drawing, the uncovered ones, no tabu.
    void Load(std::span<const WheelMask> tickets);

    // Works until `work` lookups are done or the lower bound is reached.
    void Run(long work);

    int Size() const { return static_cast<int>(tickets_.size()); }
    int Uncovered() const { return static_cast<int>(uncovered_.size()); }
    const std::vector<WheelMask>& Found() const { return found_; }
    int FoundSize() const { return found_.empty() ? 1 << 30 : static_cast<int>(found_.size()); }
    // With a budget: the drawings the remembered wheel leaves uncovered.
    std::size_t FoundUncovered() const { return foundUncovered_; }
    std::size_t Bytes() const;

    // Takes up the smallest wheel known when this thread is not already below it.
    void Adopt(std::span<const WheelMask> best);

private:
    // Each new size starts warm (one more drawing uncovered is kept with chance 1/e), which small
    // tight wheels need to get out of their first arrangement, and cools over about a hundred
    // thousand moves to a floor where such a move is still kept one time in sixteen: the search
    // wanders on plateaus and now and then steps off them. Floors from 0.2 to 0.45 were measured
    // on 15/5/4, 15/6/5 and 16/5/4; 0.35 to 0.38 found the smallest wheels in the same rounds.
    static constexpr double kStartTemperature = 1.0;
    // Larger wheels do better starting cooler, at half that: the portfolio starts every other
    // annealing thread there (so both kinds of start run; measured on 15/5/4, 15/6/5 and 16/5/4
    // at a fixed count of rounds over seeds far apart).
    static constexpr double kCoolStartTemperature = 0.5;
    static constexpr double kEndTemperature = 0.36;
    static constexpr double kCooling = 0.99999;
    // A number taken into or out of a ticket stays there for a few moves.
    static constexpr std::uint32_t kTabuBase = 1;
    static constexpr std::uint32_t kTabuSpread = 4;
    // Weights are halved all together before they could overflow a move's score.
    static constexpr std::uint32_t kWeightCap = 1u << 24;

    struct Move {
        std::size_t ticket = 0;
        WheelMask out = 0, in = 0;
        std::int64_t score = 0;
    };

    template <typename F> void ForEachCovered(WheelMask ticket, F&& f, std::size_t patterns) const;
    template <typename F> void ForEachCovered(WheelMask ticket, F&& f) const;

    void AddUncovered(std::int32_t d);
    void Increment(std::int32_t d);
    void Decrement(std::int32_t d);

    std::span<const std::int32_t> Covers(std::size_t i, std::size_t patterns) const;
    std::span<const std::int32_t> Covers(std::size_t i) const;

    void Cover(std::size_t i);
    void Uncover(std::size_t i);

    void Replace(std::size_t i, WheelMask ticket);

    void Solved();
    void Remember();

    void RemoveLeastUseful();

    long WeightedStep();

    void RaiseWeights();

    void Consider(const Move& m, Move& best, bool& found, std::uint32_t& ties);

    template <typename F> long Evaluate(std::size_t i, WheelMask drawing, F&& consider) const;

    long AnnealingStep();

    double Acceptance(int delta);

    void Hold(std::size_t i, WheelMask numbers);
    void Release(std::size_t i, WheelMask numbers);
    std::uint32_t Nearest(WheelMask drawing);
    std::size_t NthNearest(std::uint32_t k) const;

    int Lost(std::size_t i, WheelMask out, WheelMask in) const;
    int Gained(WheelMask moved) const;
    bool UncoveredIsShort() const;
    long GainWork() const;

    const Problem& pr_;
    const WheelSearchStrategy strategy_;
    Random random_;
    const int lowerBound_;
    const bool budget_;
    std::size_t foundUncovered_ = ~std::size_t{0};
    const double start_;
    double temperature_ = kStartTemperature;
    double acceptedAt_ = 0; // the temperature acceptOne_ was worked out at
    double acceptOne_ = 0;
    long removalWork_ = 0; // lookups spent choosing tickets to drop, counted into the round
    long step_ = 0;        // moves of the weighted search so far
    std::vector<WheelMask> tickets_;
    std::vector<WheelMask> found_;     // the smallest wheel this thread has completed
    std::vector<std::uint16_t> count_; // tickets hitting each drawing g times
    std::vector<std::int32_t> where_;  // index in uncovered_, -1 when hit
    std::vector<std::int32_t> uncovered_;
    std::vector<std::uint32_t> weight_; // raised while a drawing stays uncovered
    std::vector<std::int32_t> covers_;  // per ticket: the drawings it hits g times
    std::vector<long> tabu_;            // per ticket and number: the move until which it stays put
    // Per number, a bit for each ticket that holds it, so the tickets closest to a drawing are
    // found by adding a few words of bits instead of counting the overlap of every ticket.
    std::vector<std::uint64_t> holders_;
    std::size_t words_ = 0;              // words of bits per number
    std::vector<std::uint64_t> nearest_; // the tickets closest to the drawing of the current move
};

} // namespace qv::optimiser
