#pragma once
// The hits of tickets on a drawing: the numbers a ticket and a drawing share, a number drawn twice
// (a digit game) counting twice only if the ticket holds it twice. Sets of bits where no number
// repeats, the slow count only where one does.
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace qv {

// The hits of `ticket` on `drawn`, each drawn number matched at most once.
int Hits(std::span<const int> ticket, std::span<const int> drawn);

// The numbers of 0..127 as a set of bits; not distinct when one is repeated (then the sets do
// not count the hits).
struct NumberSet {
    std::uint64_t low = 0, high = 0;
    bool distinct = true;

    explicit NumberSet(std::span<const int> numbers);
    // How many numbers the two sets share.
    int Shared(const NumberSet& other) const {
        const std::uint64_t both = high & other.high; // none in a game of 0 to 63
        return std::popcount(low & other.low) + (both != 0 ? std::popcount(both) : 0);
    }
};

// The hits of every ticket on a drawing: a popcount of two words per ticket, the slow count
// only where a number repeats. The tickets must outlive the counter.
class HitCounter {
public:
    explicit HitCounter(std::span<const std::vector<int>> tickets);

    // The hits of ticket t on `drawn`, whose set is `d`.
    int Of(std::size_t t, const NumberSet& d, std::span<const int> drawn) const {
        const NumberSet& s = sets_[t];
        return d.distinct && s.distinct ? d.Shared(s) : Hits(tickets_[t], drawn);
    }
    // The hits of each ticket on `drawn`, in ticket order.
    std::vector<int> On(std::span<const int> drawn) const;

private:
    std::span<const std::vector<int>> tickets_;
    std::vector<NumberSet> sets_;
};

} // namespace qv
