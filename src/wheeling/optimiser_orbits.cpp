#include "wheeling/optimiser_orbits.h"

#include "platform/bits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace qv::optimiser {

namespace {

// The set bits of `mask` chosen by `pattern`: its k-th lowest set bit where bit k of the pattern is set.
WheelMask Spread(WheelMask mask, std::uint32_t pattern) {
    WheelMask out = 0;
    for (; mask != 0 && pattern != 0; mask &= mask - 1, pattern >>= 1)
        if ((pattern & 1) != 0) out |= mask & (~mask + 1);
    return out;
}

} // namespace

std::vector<Turn> TurnsFor(int n) {
    std::vector<Turn> turns;
    const auto add = [&](int length) {
        if (length >= 2 && length <= n) turns.push_back({length, n / length});
    };
    for (int length = std::max(2, n / 3); length <= n / 2 + 1; ++length) add(length);
    for (int length = n / 2 + 2; length <= n; ++length) add(length);
    for (int length = n / 3 - 1; length >= 2; --length) add(length);
    return turns;
}

bool OrbitSearchFits(const Problem& problem) {
    // Each ticket orbit lists at most one drawing orbit per pattern, and there are at most about
    // C(n, p) / 2 ticket orbits (the shortest cycles are of two); lists are only made when needed.
    return Binomial(problem.n, problem.p) / 2 * problem.patterns.size() <= (std::uint64_t{1} << 24);
}

OrbitWalker::OrbitWalker(const Problem& problem, std::vector<Turn> turns, std::span<const WheelMask> start,
                         std::uint64_t seed, int lowerBound)
    : pr_(problem), turns_(std::move(turns)), start_(start.begin(), start.end()), random_(seed),
      lowerBound_(lowerBound) {}

std::size_t OrbitWalker::Bytes() const {
    std::size_t bytes =
        (ticketOrbit_.capacity() + drawingOrbit_.capacity() + ticketSize_.capacity() + chosen_.capacity() +
         where_.capacity() + uncovered_.capacity()) *
            sizeof(std::int32_t) +
        (ticketRep_.capacity() + drawingRep_.capacity() + found_.capacity()) * sizeof(WheelMask) +
        count_.capacity() * sizeof(std::uint16_t) + stamp_.capacity() * sizeof(std::uint32_t) +
        covers_.capacity() * sizeof(std::vector<std::int32_t>) + sizeof(*this);
    for (const auto& list : covers_) bytes += list.capacity() * sizeof(std::int32_t);
    return bytes;
}

// Sets up the orbits of the current turn and starts from the orbits of the starting wheel, which
// together hold the guarantee, and shrinks that at once.
void OrbitWalker::Begin() {
    const Turn turn = turns_[turn_ % turns_.size()];
    std::array<int, 32> next{};
    for (int k = 0; k < pr_.n; ++k) next[static_cast<std::size_t>(k)] = k;
    for (int c = 0; c < turn.cycles; ++c)
        for (int j = 0; j < turn.length; ++j)
            next[static_cast<std::size_t>(c * turn.length + j)] = c * turn.length + (j + 1) % turn.length;
    for (unsigned x = 0; x < 512; ++x) {
        WheelMask low = 0, high = 0;
        for (int k = 0; k < 9; ++k) {
            if (((x >> k) & 1) == 0) continue;
            low |= WheelMask{1} << next[static_cast<std::size_t>(k)];
            if (k + 9 < pr_.n) high |= WheelMask{1} << next[static_cast<std::size_t>(k + 9)];
        }
        imageLow_[x] = low;
        imageHigh_[x] = high;
    }
    const std::size_t sets = std::size_t{1} << pr_.n;
    extraWork_ += static_cast<long>(sets);
    const auto orbits = [&](int size, std::vector<std::int32_t>& orbitOf, std::vector<WheelMask>& reps,
                            std::vector<std::int32_t>* sizes) {
        orbitOf.assign(sets, -1);
        reps.clear();
        if (sizes) sizes->clear();
        ForEachDrawing(pr_.n, size, [&](WheelMask set) {
            if (orbitOf[set] >= 0) return true;
            const auto orbit = static_cast<std::int32_t>(reps.size());
            reps.push_back(set);
            std::int32_t members = 0;
            WheelMask image = set;
            do {
                orbitOf[image] = orbit;
                ++members;
                image = Image(image);
            } while (image != set);
            if (sizes) sizes->push_back(members);
            return true;
        });
    };
    orbits(pr_.p, ticketOrbit_, ticketRep_, &ticketSize_);
    orbits(pr_.m, drawingOrbit_, drawingRep_, nullptr);
    covers_.assign(ticketRep_.size(), {});
    count_.assign(drawingRep_.size(), 0);
    where_.assign(drawingRep_.size(), -1);
    stamp_.assign(drawingRep_.size(), 0);
    stampNow_ = 0;
    uncovered_.clear();
    for (std::size_t d = 0; d < drawingRep_.size(); ++d) {
        where_[d] = static_cast<std::int32_t>(uncovered_.size());
        uncovered_.push_back(static_cast<std::int32_t>(d));
    }
    chosen_.clear();
    inWheel_.assign(ticketRep_.size(), false);
    total_ = 0;
    for (WheelMask t : start_)
        if (!inWheel_[static_cast<std::size_t>(ticketOrbit_[t])]) Add(ticketOrbit_[t]);
    sinceFound_ = 0;
    temperature_ = kStartTemperature;
    if (uncovered_.empty()) Solved();
}

const std::vector<std::int32_t>& OrbitWalker::Covers(std::int32_t orbit) {
    std::vector<std::int32_t>& list = covers_[static_cast<std::size_t>(orbit)];
    if (!list.empty()) return list;
    const WheelMask ticket = ticketRep_[static_cast<std::size_t>(orbit)];
    extraWork_ += static_cast<long>(pr_.patterns.size()) * pr_.n;
    ++stampNow_;
    for (const CoverPattern& c : pr_.patterns) {
        const WheelMask d = Spread(ticket, c.inside) | Spread(pr_.all & ~ticket, c.outside);
        const std::int32_t o = drawingOrbit_[d];
        if (stamp_[static_cast<std::size_t>(o)] == stampNow_) continue;
        stamp_[static_cast<std::size_t>(o)] = stampNow_;
        list.push_back(o);
    }
    return list;
}

void OrbitWalker::Add(std::int32_t orbit) {
    for (std::int32_t d : Covers(orbit)) {
        if (count_[static_cast<std::size_t>(d)]++ != 0) continue;
        const std::int32_t at = where_[static_cast<std::size_t>(d)];
        const std::int32_t last = uncovered_.back();
        uncovered_[static_cast<std::size_t>(at)] = last;
        where_[static_cast<std::size_t>(last)] = at;
        uncovered_.pop_back();
        where_[static_cast<std::size_t>(d)] = -1;
    }
    chosen_.push_back(orbit);
    inWheel_[static_cast<std::size_t>(orbit)] = true;
    total_ += ticketSize_[static_cast<std::size_t>(orbit)];
}

void OrbitWalker::Drop(std::int32_t orbit) {
    for (std::int32_t d : Covers(orbit))
        if (--count_[static_cast<std::size_t>(d)] == 0) {
            where_[static_cast<std::size_t>(d)] = static_cast<std::int32_t>(uncovered_.size());
            uncovered_.push_back(d);
        }
    const auto at = std::find(chosen_.begin(), chosen_.end(), orbit);
    *at = chosen_.back();
    chosen_.pop_back();
    inWheel_[static_cast<std::size_t>(orbit)] = false;
    total_ -= ticketSize_[static_cast<std::size_t>(orbit)];
}

// A complete wheel: kept when smaller than any found, then the orbit that alone hits the fewest
// drawing orbits for its tickets goes, and the search goes on one orbit smaller.
void OrbitWalker::Solved() {
    while (uncovered_.empty()) {
        if (total_ < FoundSize()) {
            found_.clear();
            for (std::int32_t orbit : chosen_) {
                const WheelMask rep = ticketRep_[static_cast<std::size_t>(orbit)];
                WheelMask image = rep;
                do {
                    found_.push_back(image);
                    image = Image(image);
                } while (image != rep);
            }
            std::sort(found_.begin(), found_.end());
            sinceFound_ = 0;
        }
        if (total_ <= lowerBound_ || chosen_.size() <= 1) return;
        RemoveLeastUseful();
    }
}

void OrbitWalker::RemoveLeastUseful() {
    LeastOf<double> lightest(random_);
    std::int32_t chosen = -1;
    for (std::int32_t orbit : chosen_) {
        int alone = 0;
        for (std::int32_t d : Covers(orbit)) alone += count_[static_cast<std::size_t>(d)] == 1;
        if (lightest.Offer(static_cast<double>(alone) / ticketSize_[static_cast<std::size_t>(orbit)]))
            chosen = orbit;
    }
    Drop(chosen);
    temperature_ = kStartTemperature;
}

void OrbitWalker::Run(long work) {
    // The first turn is set up here, on the walker's own thread, rather than where it is made.
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    long done = 0;
    while (done < work) {
        if (uncovered_.empty()) {
            // Nothing smaller can be searched (the bound, or a single orbit left).
            done = work;
            break;
        }
        // A step is counted at two thirds of its lookups, its share being dearer than the
        // plain walkers': so a round takes about as long as theirs.
        done += std::max(1L, Step() * 2 / 3) + extraWork_;
        extraWork_ = 0;
    }
    sinceFound_ += done;
    if (sinceFound_ > kPatience) {
        ++turn_;
        Begin();
    }
}

// A drawing orbit nobody hits is picked; of the images of the chosen tickets, one of those closest
// to its drawing swaps a number for one of the drawing's. The move is kept when it hits no fewer
// drawing orbits and does not add tickets (an orbit may become a smaller one), or by the
// annealing chance. Returns the work done.
long OrbitWalker::Step() {
    const WheelMask drawing = drawingRep_[static_cast<std::size_t>(
        uncovered_[random_.Below(static_cast<std::uint32_t>(uncovered_.size()))])];
    LeastOf<int> farthest(random_); // the fewest numbers outside the drawing
    std::size_t at = 0;
    WheelMask ticket = 0;
    for (std::size_t i = 0; i < chosen_.size(); ++i) {
        const WheelMask rep = ticketRep_[static_cast<std::size_t>(chosen_[i])];
        WheelMask image = rep;
        do {
            if (farthest.Offer(-CountOnes(image & drawing))) {
                at = i;
                ticket = image;
            }
            image = Image(image);
        } while (image != rep);
    }
    long work = 32 + total_; // the draws and the exp of a step count as a few lookups
    const WheelMask out =
        NthBit(ticket & ~drawing, random_.Below(static_cast<std::uint32_t>(CountOnes(ticket & ~drawing))));
    const WheelMask in =
        NthBit(drawing & ~ticket, random_.Below(static_cast<std::uint32_t>(CountOnes(drawing & ~ticket))));
    const std::int32_t old = chosen_[at];
    const std::int32_t moved = ticketOrbit_[(ticket & ~out) | in];
    // An orbit already in the wheel would add nothing, and a larger one would add tickets.
    if (inWheel_[static_cast<std::size_t>(moved)] ||
        ticketSize_[static_cast<std::size_t>(moved)] > ticketSize_[static_cast<std::size_t>(old)])
        return work;
    const std::vector<std::int32_t>& gains = Covers(moved);
    const std::vector<std::int32_t>& losses = Covers(old);
    ++stampNow_;
    int delta = 0;
    for (std::int32_t d : gains) {
        stamp_[static_cast<std::size_t>(d)] = stampNow_;
        delta -= count_[static_cast<std::size_t>(d)] == 0;
    }
    for (std::int32_t d : losses)
        delta += count_[static_cast<std::size_t>(d)] == 1 && stamp_[static_cast<std::size_t>(d)] != stampNow_;
    work += static_cast<long>(2 * (gains.size() + losses.size()));
    temperature_ = std::max(kEndTemperature, temperature_ * kCooling);
    if (delta <= 0 || random_.Unit() < std::exp(-delta / temperature_)) {
        Drop(old);
        Add(moved);
        work += static_cast<long>(2 * (gains.size() + losses.size()));
        if (uncovered_.empty()) Solved();
    }
    return work;
}

} // namespace qv::optimiser
