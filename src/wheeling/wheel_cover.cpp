/*
 * Counts, for each hit level, how many drawings of a lotto game the best of several tickets
 * reaches, without walking through the drawings themselves. CoverOverGame checks the input,
 * renumbers the ticket numbers as bit positions and turns each ticket into a mask. One of two
 * counters then fills the same tally of j-sets by best hit, from a subset table for short lists or
 * ticket by ticket for longer ones. The tally is finally weighted by the numbers outside the
 * tickets and summed into "at least h" counts.
 */
#include "wheeling/wheel_cover.h"

#include "wheeling/wheel_check.h"

#include <algorithm>
#include <array>
#include <bit>

namespace qv {

namespace {

using WideMask = std::uint64_t;

// perJ[j][b]: the j-sets of the wheeled numbers whose best ticket hits b of them.
using BestByJ = std::vector<std::vector<std::uint64_t>>;

// Small n: one table of every subset's best hit, read at each j-set.
void CountFromTable(int n, int drawn, std::span<const WideMask> tickets, BestByJ& perJ) {
    // Narrowing to 32 bits loses nothing, because this path runs only for n up to
    // kMaxCheckedNumbers.
    std::vector<WheelMask> narrow(tickets.begin(), tickets.end());
    const std::vector<std::uint8_t> best = BestHitTable(n, narrow);
    for (int j = 0; j <= std::min(n, drawn); ++j)
        ForEachDrawing(n, j, [&](WheelMask set) {
            ++perJ[static_cast<std::size_t>(j)][best[set]];
            return true;
        });
}

// Many numbers: each j-set against every ticket.
void CountDirectly(int n, int drawn, std::span<const WideMask> tickets, BestByJ& perJ) {
    std::array<int, 64> at{};
    for (int j = 0; j <= std::min(n, drawn); ++j) {
        for (int i = 0; i < j; ++i) at[static_cast<std::size_t>(i)] = i;
        for (;;) {
            WideMask set = 0;
            for (int i = 0; i < j; ++i) set |= WideMask{1} << at[static_cast<std::size_t>(i)];
            int best = 0;
            for (WideMask t : tickets) best = std::max(best, std::popcount(t & set));
            ++perJ[static_cast<std::size_t>(j)][static_cast<std::size_t>(best)];
            // Finds the rightmost position that can still move up; position i stops at n - j + i.
            // With n = 5 and j = 3, {0,1,4} is followed by {0,2,3}. For j = 0 the empty set is
            // counted once and i = -1 ends the loop.
            int i = j - 1;
            while (i >= 0 && at[static_cast<std::size_t>(i)] == n - j + i) --i;
            if (i < 0) break;
            ++at[static_cast<std::size_t>(i)];
            for (int k = i + 1; k < j; ++k)
                at[static_cast<std::size_t>(k)] = at[static_cast<std::size_t>(k - 1)] + 1;
        }
    }
}

GameCover Refused(std::string error) {
    GameCover c;
    c.error = std::move(error);
    return c;
}

} // namespace

std::uint64_t OneTicketAtLeast(int range, int drawn, int size, int h) {
    std::uint64_t count = 0;
    // Terms that cannot be completed from outside the ticket vanish, as Binomial is 0 there. For
    // range 10, drawn 3, size 4, h 2: 6 * 6 + 4 * 1 = 40.
    for (int i = std::max(h, 0); i <= std::min(size, drawn); ++i)
        count += Binomial(size, i) * Binomial(range - size, drawn - i);
    return count;
}

GameCover CoverOverGame(std::span<const std::vector<int>> tickets, int range, int drawn) {
    if (drawn < 1 || drawn > range || drawn > kMaxCheckedPicks)
        return Refused("no lotto game of " + std::to_string(drawn) + " numbers from 1 to " +
                       std::to_string(range));
    std::vector<int> numbers;
    for (const std::vector<int>& t : tickets)
        for (int v : t) {
            if (v < 1 || v > range)
                return Refused("number " + std::to_string(v) + " is outside the game's 1 to " +
                               std::to_string(range));
            numbers.push_back(v);
        }
    // The sorted order fixes each number's bit, and both unique and the lower_bound below depend
    // on it. Tickets {3,9} and {9,40} become masks 011 and 110.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const int n = static_cast<int>(numbers.size());
    if (n > kMostCoverNumbers)
        return Refused(std::to_string(n) + " different numbers on the tickets: the cover takes at most " +
                       std::to_string(kMostCoverNumbers));
    GameCover c;
    c.range = range;
    c.drawn = drawn;
    c.wheeled = n;
    c.drawings = Binomial(range, drawn);
    std::vector<WideMask> masks;
    for (const std::vector<int>& t : tickets) {
        WideMask m = 0;
        for (int v : t)
            m |= WideMask{1} << (std::lower_bound(numbers.begin(), numbers.end(), v) - numbers.begin());
        masks.push_back(m);
        c.ticketSize = std::max(c.ticketSize, std::popcount(m));
    }
    // Both indexes run to drawn, since a j-set is hit at most j times.
    BestByJ perJ(static_cast<std::size_t>(drawn) + 1,
                 std::vector<std::uint64_t>(static_cast<std::size_t>(drawn) + 1, 0));
    if (n <= kMaxCheckedNumbers) {
        CountFromTable(n, drawn, masks, perJ);
    } else {
        std::uint64_t sets = 0;
        for (int j = 0; j <= drawn; ++j) sets += Binomial(n, j);
        // With n = 30 and drawn = 6 there are 768212 sets, so 520 tickets pass and 521 are
        // refused.
        if (sets * std::max<std::uint64_t>(masks.size(), 1) > kMostCoverWork)
            return Refused(std::to_string(n) + " different numbers on " + std::to_string(masks.size()) +
                           " tickets are too many for the exact cover");
        CountDirectly(n, drawn, masks, perJ);
    }
    // Each j-set of the wheeled numbers is the part inside them of C(L - n, p - j) drawings.
    c.atLeast.assign(static_cast<std::size_t>(drawn) + 1, 0);
    // A set whose best hit is 2 adds its weight to h = 0, 1 and 2, so atLeast[0] equals drawings.
    // Rows with j above n stay zero.
    for (int j = 0; j <= drawn; ++j) {
        const std::uint64_t outside = Binomial(range - n, drawn - j);
        for (int b = 0; b <= drawn; ++b)
            for (int h = 0; h <= b; ++h)
                c.atLeast[static_cast<std::size_t>(h)] +=
                    perJ[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)] * outside;
    }
    for (int h = 0; h <= drawn; ++h) c.oneTicket.push_back(OneTicketAtLeast(range, drawn, c.ticketSize, h));
    return c;
}

} // namespace qv
