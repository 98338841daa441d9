#pragma once
// One thread's search of the optimiser among the wheels that a turn of the numbers maps onto
// themselves, private to the optimiser. The turn moves the numbers round a few cycles of the
// same length (the rest stay put); a wheel it maps onto itself is a union of orbits, the tickets
// one ticket becomes under the turn repeated. Such wheels are far fewer, so an annealing among
// them finds small ones quickly: for 15 numbers in fives, 4 if 5, three cycles of five give about
// a hundred tickets within a second, where the search among all wheels stays above 106 for many
// seconds. The plain walkers then take the wheel up and shrink it further without the symmetry.
//
// The orbits of the drawings are the units that must be hit: a ticket's orbit hits a drawing's
// when the ticket hits one of the drawing's orbit, and the turn maps the drawings a ticket hits
// onto those its image hits, so a ticket's orbit hits the orbits of the drawings the ticket itself
// hits and no others.
#include "wheeling/optimiser_random.h"
#include "wheeling/optimiser_walker.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qv::optimiser {

// `cycles` cycles of `length` numbers each on the first positions; the other numbers stay put.
struct Turn {
    int length = 1;
    int cycles = 0;
};

// The turns tried for n numbers, those that gave the smallest wheels in trials first: as many
// cycles as fit of each length from n / 3 up, then the longer and the shorter ones.
std::vector<Turn> TurnsFor(int n);

// Whether the orbit search's tables stay small for this problem (at most 64 MB a thread).
bool OrbitSearchFits(const Problem& problem);

class OrbitWalker {
public:
    // The thread tries `turns` in turn, from the first, each until it has found nothing smaller
    // for a while (then the next, or the same again on another path when there is one); every
    // try starts from the orbits of `start`, a wheel that holds.
    OrbitWalker(const Problem& problem, std::vector<Turn> turns, std::span<const WheelMask> start,
                std::uint64_t seed, int lowerBound);

    // Works until `work` lookups are done.
    void Run(long work);

    // The smallest wheel this thread has completed, as its tickets (every image of every orbit).
    const std::vector<WheelMask>& Found() const { return found_; }
    int FoundSize() const { return found_.empty() ? 1 << 30 : static_cast<int>(found_.size()); }
    std::size_t Bytes() const;

private:
    // The same annealing as the plain walkers: warm at each size, down to a floor.
    static constexpr double kStartTemperature = 1.0;
    static constexpr double kEndTemperature = 0.36;
    static constexpr double kCooling = 0.99995;
    // Work without a smaller wheel after which the next turn is tried: about a second.
    static constexpr long kPatience = 300L << 19;

    void Begin();
    WheelMask Image(WheelMask mask) const { return imageLow_[mask & 511] | imageHigh_[(mask >> 9) & 511]; }
    const std::vector<std::int32_t>& Covers(std::int32_t orbit);
    void Add(std::int32_t orbit);
    void Drop(std::int32_t orbit);
    void Solved();
    void RemoveLeastUseful();
    long Step();

    const Problem& pr_;
    const std::vector<Turn> turns_;
    const std::vector<WheelMask> start_;
    Random random_;
    const int lowerBound_;
    std::size_t turn_ = 0;
    bool begun_ = false;
    long sinceFound_ = 0;
    long extraWork_ = 0; // lookups spent setting up a turn and listing orbits, counted into the round
    double temperature_ = kStartTemperature;

    std::array<WheelMask, 512> imageLow_{}, imageHigh_{};
    // Orbit of every ticket and every drawing, by its mask (-1 for other sets).
    std::vector<std::int32_t> ticketOrbit_, drawingOrbit_;
    std::vector<WheelMask> ticketRep_;
    std::vector<std::int32_t> ticketSize_; // tickets in each orbit
    std::vector<WheelMask> drawingRep_;
    std::vector<std::vector<std::int32_t>> covers_; // drawing orbits each ticket orbit hits, when needed

    std::vector<std::int32_t> chosen_; // the wheel: ticket orbits, each once
    std::vector<bool> inWheel_;        // by ticket orbit
    int total_ = 0;                    // its tickets
    std::vector<std::uint16_t> count_; // chosen orbits hitting each drawing orbit
    std::vector<std::int32_t> where_;  // index in uncovered_, -1 when hit
    std::vector<std::int32_t> uncovered_;
    std::vector<std::uint32_t> stamp_; // marks the drawing orbits of one list
    std::uint32_t stampNow_ = 0;
    std::vector<WheelMask> found_;
};

} // namespace qv::optimiser
