#pragma once
// What a set of tickets returns on one drawing of a lotto game, exactly, over every drawing the
// game can make: the expected return (one ticket's hypergeometric odds of each tier times its
// prize, summed over the tickets), the chance of winning anything and of winning back the set's
// cost, and the spread of one drawing's winnings. A separate pool, drawn apart from the main
// numbers, multiplies the drawings; the drawings are grouped by how many of their numbers fall
// among the numbers on the tickets, as for the cover.
#include "wheeling/prizes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

// `drawn` numbers from 1..range, and `poolDrawn` from 1..poolRange apart (0: no pool).
struct MoneyGame {
    int range = 0;
    int drawn = 0;
    int poolRange = 0;
    int poolDrawn = 0;

    bool HasPool() const { return poolDrawn > 0; }
    std::uint64_t Drawings() const; // C(range, drawn) times C(poolRange, poolDrawn)
};

// One ticket as played: its main numbers and its pool numbers.
struct PlayedTicket {
    std::vector<int> numbers;
    std::vector<int> pool;
};

// The expected winnings of a set on one drawing: the known amount in cents, and the expected
// count of unknown shares won beside it.
struct ExpectedReturn {
    double knownCents = 0;
    double shares = 0;
};

// Exact, by the hypergeometric odds of each ticket: sum over its hits h (and pool hits) of
// C(s, h) C(L - s, p - h) / C(L, p) times the tier's prize.
ExpectedReturn ExpectedReturnOf(std::span<const PlayedTicket> tickets, const MoneyGame& game,
                                std::span<const PrizeTier> tiers);

// The first number of a ticket outside the game or its pool, in plain words; empty when none.
std::string TicketsOutsideGame(std::span<const PlayedTicket> tickets, const MoneyGame& game);

// The most work (groups of drawings times tickets) the spread does.
constexpr std::uint64_t kMostSpreadWork = 100'000'000;

// How many drawings give a set of tickets each amount of winnings.
struct WinningsCount {
    Winnings winnings;
    std::uint64_t drawings = 0;
};

struct ReturnSpread {
    std::string error;                 // why there is no spread; nothing else is set
    std::uint64_t drawings = 0;        // every drawing of the game, the pool's with it
    std::vector<WinningsCount> spread; // in rising order of winnings
    std::uint64_t winAnything = 0;     // drawings on which some ticket wins (an amount or a share)
    std::uint64_t winBackCost = 0;     // drawings whose known winnings are at least `cost`
    std::uint64_t shareBelowCost = 0;  // drawings below the cost that bring a share, of unknown worth
};

// The spread of one drawing's winnings for the set, against the set's whole cost.
ReturnSpread SpreadOfReturns(std::span<const PlayedTicket> tickets, const MoneyGame& game,
                             std::span<const PrizeTier> tiers, Cents cost);

// The main and the pool hits of a ticket on one drawing (a number written twice counted once).
struct TicketHits {
    int hits = 0;
    int poolHits = 0;
};
TicketHits HitsOf(const PlayedTicket& ticket, std::span<const int> drawn, std::span<const int> pool);

// What the tickets win together on one drawing and its pool numbers (empty: no pool drawn).
Winnings WinningsOn(std::span<const PlayedTicket> tickets, std::span<const int> drawn,
                    std::span<const int> pool, std::span<const PrizeTier> tiers);

// Whether every ticket has as many numbers and pool numbers as the first: then, with fixed
// prizes, every set of as many tickets has the same expected return whatever numbers they hold.
bool SameSizedTickets(std::span<const PlayedTicket> tickets);

// The number of tickets of `drawn` in the full system of `size` numbers: C(size, drawn).
std::uint64_t SystemTickets(int size, int drawn);

// What the full system of `size` numbers wins when `hits` of them are drawn: for each h, the
// C(hits, h) C(size - hits, drawn - h) tickets of h hits, no pool hit.
Winnings SystemWinnings(int size, int hits, int drawn, std::span<const PrizeTier> tiers);

} // namespace qv
