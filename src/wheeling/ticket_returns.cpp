/*
 * Works out what a set of tickets wins: on average, over the whole spread of drawings, on one
 * given drawing, or as a full system. ExpectedReturnOf can take tickets one by one, because
 * expectations add up even when tickets share numbers. SpreadOfReturns needs them together, so it
 * turns them into bit masks, groups the drawings by the ticket numbers they contain and prices
 * each group once. Prizes come from PrizeOf throughout, and nothing is kept between calls.
 */
#include "wheeling/ticket_returns.h"

#include "wheeling/wheel_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>

namespace qv {

namespace {

using WideMask = std::uint64_t;

constexpr int kMostNumbers = 64; // a mask of the numbers on the tickets

// C(n, k) for any k: 0 outside 0..n.
std::uint64_t Choose(int n, int k) { return k < 0 || n < 0 || k > n ? 0 : Binomial(n, k); }

// Drawings of `drawn` from 1..range that put `hits` among `size` given numbers.
std::uint64_t HitWays(int range, int drawn, int size, int hits) {
    // For 6 of 49 and a ticket of 6, three hits come in C(6, 3) * C(43, 3) = 20 * 12341 = 246820
    // drawings.
    return Choose(size, hits) * Choose(range - size, drawn - hits);
}

// Takes a copy, so sorting leaves the ticket as written; {5, 9, 5} counts as 2.
int Distinct(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return static_cast<int>(std::unique(numbers.begin(), numbers.end()) - numbers.begin());
}

// Calls f(mask) for each k-subset of n bits, in lexicographic order of the bit positions.
template <typename F> void ForEachSubset(int n, int k, F&& f) {
    // Needs k <= n <= kMostNumbers. With k = 0 the empty mask is passed once and the walk ends.
    std::array<int, kMostNumbers> at{};
    for (int i = 0; i < k; ++i) at[static_cast<std::size_t>(i)] = i;
    while (true) {
        WideMask mask = 0;
        for (int i = 0; i < k; ++i) mask |= WideMask{1} << at[static_cast<std::size_t>(i)];
        f(mask);
        // Finds the last position that can still rise; position i stops at n - k + i. With n = 4,
        // k = 2, after {0, 3} the 3 is at its limit, so 0 rises to 1 and the one behind it
        // restarts just above: {1, 2}.
        int i = k - 1;
        while (i >= 0 && at[static_cast<std::size_t>(i)] == n - k + i) --i;
        if (i < 0) return;
        for (int v = ++at[static_cast<std::size_t>(i)]; ++i < k;) at[static_cast<std::size_t>(i)] = ++v;
    }
}

// The drawings of one part of the game (the main numbers or the pool), grouped: each subset of
// the numbers on the tickets a drawing can hold, and how many drawings hold just it.
struct DrawingGroup {
    // The drawing holds exactly these of the ticket numbers; its other numbers are on no ticket.
    WideMask inside = 0;
    std::uint64_t drawings = 0;
};

// The tickets' numbers of one part as masks over the different numbers on them.
struct PartMasks {
    std::vector<WideMask> tickets;
    int numbers = 0;
};

PartMasks MasksOf(std::span<const std::vector<int>* const> parts) {
    std::vector<int> all;
    for (const std::vector<int>* p : parts) all.insert(all.end(), p->begin(), p->end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    PartMasks masks{{}, static_cast<int>(all.size())};
    // Past 64 numbers a shift would leave the mask, so `tickets` stays empty and only the count is
    // returned. The caller must test `numbers` before it indexes `tickets`.
    if (masks.numbers > kMostNumbers) return masks;
    for (const std::vector<int>* p : parts) {
        WideMask m = 0;
        // A number's bit is its place in the sorted list: tickets {3, 7} and {7, 9} give the list
        // 3, 7, 9 and the masks 011 and 110 in binary.
        for (int v : *p) m |= WideMask{1} << (std::lower_bound(all.begin(), all.end(), v) - all.begin());
        masks.tickets.push_back(m);
    }
    return masks;
}

// An upper bound on the groups GroupsOf makes, found without building them; GroupsOf also drops
// groups that no drawing fits.
std::uint64_t GroupCount(int n, int drawn) {
    std::uint64_t count = 0;
    for (int j = 0; j <= std::min(n, drawn); ++j) count += Choose(n, j);
    return count;
}

std::vector<DrawingGroup> GroupsOf(int n, int range, int drawn) {
    std::vector<DrawingGroup> groups;
    for (int j = 0; j <= std::min(n, drawn); ++j) {
        // The other drawn - j numbers come from the range - n on no ticket. With range 10, n = 8
        // and 6 drawn, j = 3 would need three of only two, so no such group is made.
        const std::uint64_t outside = Choose(range - n, drawn - j);
        if (outside == 0) continue;
        ForEachSubset(n, j, [&](WideMask m) { groups.push_back({m, outside}); });
    }
    return groups;
}

} // namespace

std::string TicketsOutsideGame(std::span<const PlayedTicket> tickets, const MoneyGame& game) {
    for (const PlayedTicket& t : tickets) {
        for (int v : t.numbers)
            if (v < 1 || v > game.range)
                return "number " + std::to_string(v) + " is outside the game's 1 to " +
                       std::to_string(game.range);
        // Pool numbers are not tested when the game has no pool.
        for (int v : t.pool)
            if (game.HasPool() && (v < 1 || v > game.poolRange))
                return "pool number " + std::to_string(v) + " is outside the pool's 1 to " +
                       std::to_string(game.poolRange);
    }
    return {};
}

namespace {

ReturnSpread Refused(std::string error) {
    ReturnSpread s;
    s.error = std::move(error);
    return s;
}

} // namespace

std::uint64_t MoneyGame::Drawings() const {
    return Choose(range, drawn) * (HasPool() ? Choose(poolRange, poolDrawn) : 1);
}

ExpectedReturn ExpectedReturnOf(std::span<const PlayedTicket> tickets, const MoneyGame& game,
                                std::span<const PrizeTier> tiers) {
    // The sums stay as drawings times prize, and are divided once at the end.
    const long double drawings = static_cast<long double>(game.Drawings());
    long double known = 0, shares = 0;
    for (const PlayedTicket& t : tickets) {
        // Without a pool the size is 0, so the inner loop runs for no pool hits alone and the pool
        // factor of `ways` is 1.
        const int size = Distinct(t.numbers), poolSize = game.HasPool() ? Distinct(t.pool) : 0;
        for (int h = 0; h <= std::min(size, game.drawn); ++h)
            for (int ph = 0; ph <= std::min(poolSize, game.poolDrawn); ++ph) {
                const Winnings prize = PrizeOf(tiers, h, ph);
                if (!prize.Any()) continue;
                const long double ways =
                    static_cast<long double>(HitWays(game.range, game.drawn, size, h)) *
                    static_cast<long double>(
                        game.HasPool() ? HitWays(game.poolRange, game.poolDrawn, poolSize, ph) : 1);
                known += ways * static_cast<long double>(prize.known);
                shares += ways * prize.shares;
            }
    }
    return {static_cast<double>(known / drawings), static_cast<double>(shares / drawings)};
}

ReturnSpread SpreadOfReturns(std::span<const PlayedTicket> tickets, const MoneyGame& game,
                             std::span<const PrizeTier> tiers, Cents cost) {
    // Has to come first: GroupsOf takes range - n as the count of numbers on no ticket, which is
    // true only if each ticket number lies in the range.
    if (std::string fault = TicketsOutsideGame(tickets, game); !fault.empty()) return Refused(fault);
    std::vector<const std::vector<int>*> mains, pools;
    for (const PlayedTicket& t : tickets) {
        mains.push_back(&t.numbers);
        pools.push_back(&t.pool);
    }
    const PartMasks main = MasksOf(mains);
    // Without a pool each ticket still gets an empty mask, so the loop over the groups can index
    // both parts alike.
    const PartMasks pool =
        game.HasPool() ? MasksOf(pools) : PartMasks{std::vector<WideMask>(tickets.size()), 0};
    if (main.numbers > kMostNumbers || pool.numbers > kMostNumbers)
        return Refused("more than " + std::to_string(kMostNumbers) + " different numbers on the tickets");
    // Weighed before any group is stored. Ten tickets on 20 numbers with 6 drawn and no pool make
    // 60460 groups, so 604600 steps, well under kMostSpreadWork.
    const std::uint64_t work = GroupCount(main.numbers, game.drawn) *
                               GroupCount(pool.numbers, game.poolDrawn) *
                               std::max<std::size_t>(tickets.size(), 1);
    if (work > kMostSpreadWork)
        return Refused(std::to_string(tickets.size()) + " tickets on " + std::to_string(main.numbers) +
                       " numbers are too many for the spread of their winnings");
    const std::vector<DrawingGroup> mainGroups = GroupsOf(main.numbers, game.range, game.drawn);
    // Without a pool a single empty group of one drawing leaves the main counts unchanged when
    // multiplied.
    const std::vector<DrawingGroup> poolGroups = game.HasPool()
                                                     ? GroupsOf(pool.numbers, game.poolRange, game.poolDrawn)
                                                     : std::vector<DrawingGroup>{{0, 1}};
    // The map merges groups that win the same and keeps them in order, which gives the spread its
    // rising order.
    std::map<Winnings, std::uint64_t> counts;
    for (const DrawingGroup& m : mainGroups)
        for (const DrawingGroup& p : poolGroups) {
            // All drawings of a group pair hit each ticket equally, so one pricing stands for
            // m.drawings * p.drawings of them.
            Winnings won;
            for (std::size_t t = 0; t < tickets.size(); ++t)
                won += PrizeOf(tiers, std::popcount(main.tickets[t] & m.inside),
                               std::popcount(pool.tickets[t] & p.inside));
            counts[won] += m.drawings * p.drawings;
        }
    ReturnSpread s;
    s.drawings = game.Drawings();
    for (const auto& [won, drawings] : counts) {
        s.spread.push_back({won, drawings});
        // The tallies overlap: a drawing that brings a share and known winnings below the cost
        // counts here and in shareBelowCost, but not in winBackCost.
        if (won.Any()) s.winAnything += drawings;
        if (won.known >= cost)
            s.winBackCost += drawings;
        else if (won.shares > 0)
            s.shareBelowCost += drawings;
    }
    return s;
}

TicketHits HitsOf(const PlayedTicket& ticket, std::span<const int> drawn, std::span<const int> pool) {
    // The ticket's numbers come in by value, so the sort and the removal of repeats do not touch
    // the ticket.
    const auto among = [](std::vector<int> numbers, std::span<const int> of) {
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        return static_cast<int>(std::count_if(numbers.begin(), numbers.end(), [&](int v) {
            return std::find(of.begin(), of.end(), v) != of.end();
        }));
    };
    return {among(ticket.numbers, drawn), among(ticket.pool, pool)};
}

Winnings WinningsOn(std::span<const PlayedTicket> tickets, std::span<const int> drawn,
                    std::span<const int> pool, std::span<const PrizeTier> tiers) {
    Winnings won;
    for (const PlayedTicket& t : tickets) {
        const TicketHits h = HitsOf(t, drawn, pool);
        won += PrizeOf(tiers, h.hits, h.poolHits);
    }
    return won;
}

// An empty set gives true, and front() is then not reached.
bool SameSizedTickets(std::span<const PlayedTicket> tickets) {
    return std::all_of(tickets.begin(), tickets.end(), [&](const PlayedTicket& t) {
        return Distinct(t.numbers) == Distinct(tickets.front().numbers) &&
               Distinct(t.pool) == Distinct(tickets.front().pool);
    });
}

std::uint64_t SystemTickets(int size, int drawn) { return Choose(size, drawn); }

Winnings SystemWinnings(int size, int hits, int drawn, std::span<const PrizeTier> tiers) {
    Winnings won;
    // With size 8, hits 4 and 6 drawn, h = 2, 3 and 4 give 6, 16 and 6 tickets, together C(8, 6) =
    // 28; h = 0 and 1 give none, as only four numbers were missed.
    for (int h = 0; h <= std::min(hits, drawn); ++h) {
        const Winnings one = PrizeOf(tiers, h, 0);
        const auto tickets = static_cast<std::int64_t>(Choose(hits, h) * Choose(size - hits, drawn - h));
        won += {one.known * tickets, one.shares * static_cast<int>(tickets)};
    }
    return won;
}

} // namespace qv
