#pragma once
// Smaller wheels for the same guarantee. Starting from the generator's wheel, a local search for
// the covering problem takes one ticket away at a time (the one whose drawings, those only it hits,
// weigh least) and moves tickets until every drawing of p of the n wheeled numbers is hit g times
// again. Most threads anneal: a ticket closest to a drawing nobody hits swaps a number for one of
// the drawing's, kept when it leaves no more drawings uncovered or by the annealing chance (half of
// them start each size at a lower temperature than the others, which larger wheels need). Every
// fourth thread runs a weighted search instead: of all such swaps, the one with the best weighted
// coverage change is made, the numbers it moved stay put for a few moves, and drawings left
// uncovered weigh more whenever no swap gains. With three threads or more, every fourth thread
// from the third searches only among the wheels a turn of the numbers (cycles of one length, the
// rest fixed) maps onto themselves, one turn after another (optimiser_orbits.h): those wheels are
// far fewer, so it finds small ones fast, and the other threads take them up and shrink them
// without the symmetry. Every returned wheel has passed the exact check of its kind.
//
// A wheel with a condition (g if m) starts from a sound wheel for it: the generator's wheel for the
// guarantee g + p - m, which leaves at least g hits inside any m of a drawing's p numbers. Key
// numbers are taken out, the other numbers are searched as their own problem (picks, guarantee and
// condition less the keys), and the keys are put back on every ticket. With a budget of K tickets
// the search keeps K tickets and looks for those that leave the fewest drawings uncovered.
//
// Determinism: the threads work in rounds of a fixed amount of work each; between rounds (and only
// there) they meet, the best wheel is taken in thread order, and the stop conditions are looked at.
// So for a given seed and thread count the search always follows the same path, and the rounds it
// runs decide the result. A time limit only decides after how many rounds it stops; `maxRounds`
// (the count is in the result) repeats a run exactly on any machine.
//
// The lower bound is in wheel_lower_bound.h; one thread's search (optimiser_walker.h and
// optimiser_orbits.h) and its random numbers (optimiser_random.h) are private to the optimiser.
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_lower_bound.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The generator's wheel on positions 1..n, as position sets.
std::vector<WheelMask> GeneratorWheel(int n, int p, int g);

struct WheelOptimiseProgress {
    double elapsedSeconds = 0;
    int searchingTickets = 0; // the size the search is trying now
    int bestTickets = 0;      // smallest verified wheel so far
    long rounds = 0;
    std::uint64_t uncovered = 0; // with a budget: the sets the best tickets leave uncovered
};

// What each thread runs: the weighted search with a tabu list, the annealing, or a mix of both.
enum class WheelSearchStrategy { Portfolio, WeightedTabu, Annealing };

struct WheelOptimiseSettings {
    double seconds = 10; // wall-clock limit, looked at between rounds; 0 or less: none
    long maxRounds = 0;  // limit in rounds of work; 0: none
    int goalTickets = 0; // stop once a wheel this small is found; 0: only at the lower bound
    int budget = 0;      // the best K tickets instead of the smallest complete wheel; 0: none
    int threads = 0;     // 0: one per hardware thread
    std::uint64_t seed = 1;
    WheelSearchStrategy strategy = WheelSearchStrategy::Portfolio;
    const std::atomic<bool>* stop = nullptr; // set (e.g. on Ctrl-C) to end after the current round
    std::function<void(const WheelOptimiseProgress&)> progress; // between rounds, on one thread
    double progressEverySeconds = 0.25;
};

struct WheelOptimiseResult {
    std::string error;              // parameters the optimiser does not take; nothing else is set
    std::vector<WheelMask> tickets; // the smallest verified wheel, ascending position sets
    int plainTickets = 0;           // the generator's wheel (made sound for the kind)
    // The sets the condition counts, those the tickets cover (all of them unless a budget left
    // some out), and those the plain wheel's first `budget` tickets cover.
    std::uint64_t sets = 0;
    std::uint64_t covered = 0;
    std::uint64_t plainCovered = 0;
    std::vector<WheelLowerBound> bounds; // every bound with its reason; lowerBound is the strongest
    WheelLowerBound lowerBound;
    bool provenOptimal = false; // the wheel has lowerBound.tickets tickets
    bool interrupted = false;   // the stop flag ended the search
    double elapsedSeconds = 0;
    long rounds = 0;
    int threads = 0;
    std::size_t memoryBytes = 0; // search tables of all threads and the check
};

// 1 <= p < n <= 18, p <= 9, 0 <= g <= p.
bool OptimisableWheel(int n, int p, int g);

// OptimisableWheel, and a kind CheckableKind takes.
bool OptimisableKind(const WheelKind& kind);

// The plain wheel of a kind: the generator's wheel of the numbers other than the keys, for the
// guarantee made sound for the condition, with the keys on every ticket.
std::vector<WheelMask> PlainWheel(const WheelKind& kind);

// Searches a kind from its plain wheel (with a budget, from the plain wheel's first tickets).
WheelOptimiseResult OptimiseKind(const WheelKind& kind, const WheelOptimiseSettings& settings);

// Searches from the generator's wheel.
WheelOptimiseResult OptimiseWheel(int n, int p, int g, const WheelOptimiseSettings& settings);

// Searches from a given wheel, which must hold the guarantee (else the result has an error).
WheelOptimiseResult OptimiseWheel(int n, int p, int g, std::span<const WheelMask> start,
                                  const WheelOptimiseSettings& settings);

} // namespace qv
