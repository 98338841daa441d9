// The exact cover over a whole lotto game against every drawing of small games enumerated, and the
// one-ticket odds against the hypergeometric chance.
#include "analysis/odds.h"
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_cover.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

namespace qv {
namespace {

using Tickets = std::vector<std::vector<int>>;

// For each h, the drawings of `drawn` from 1..range whose best ticket hits at least h: every
// drawing enumerated.
std::vector<std::uint64_t> AtLeastByEnumeration(const Tickets& tickets, int range, int drawn) {
    // Slot h counts drawings with at least h hits, so slot 0 ends up holding all of them. The
    // masks give number v bit v of 64, which keeps the range to at most 63.
    std::vector<std::uint64_t> atLeast(static_cast<std::size_t>(drawn) + 1, 0);
    std::vector<std::uint64_t> masks; // bit v stands for number v
    for (const std::vector<int>& t : tickets) {
        masks.push_back(0);
        for (int v : t) masks.back() |= std::uint64_t{1} << v;
    }
    std::vector<int> at(static_cast<std::size_t>(drawn));
    // The walk starts at 1, 2, ..., drawn and keeps `at` strictly rising, so each drawing turns up
    // once. It needs drawn to be at most range.
    for (int i = 0; i < drawn; ++i) at[static_cast<std::size_t>(i)] = i + 1;
    for (;;) {
        std::uint64_t drawing = 0;
        for (int v : at) drawing |= std::uint64_t{1} << v;
        int best = 0;
        for (std::uint64_t t : masks) best = std::max(best, std::popcount(t & drawing));
        // A best ticket with 3 hits also has at least 0, 1 and 2, so this drawing adds one to
        // slots 0 to 3.
        for (int h = 0; h <= best; ++h) ++atLeast[static_cast<std::size_t>(h)];
        // Finds the rightmost place that can still rise: place i stops at range - drawn + i + 1,
        // leaving room for those after it. With 5 of 20, the drawing 1 2 3 19 20 has its last two
        // places at their limits, so the 3 rises and 1 2 4 5 6 follows.
        int i = drawn - 1;
        while (i >= 0 && at[static_cast<std::size_t>(i)] == range - drawn + i + 1) --i;
        if (i < 0) return atLeast;
        ++at[static_cast<std::size_t>(i)];
        for (int k = i + 1; k < drawn; ++k)
            at[static_cast<std::size_t>(k)] = at[static_cast<std::size_t>(k - 1)] + 1;
    }
}

// A number already on the ticket is drawn again, so from..to must hold at least `size` numbers or
// the loop never ends. Two tickets may still come out alike.
Tickets RandomTickets(std::mt19937& random, int count, int size, int from, int to) {
    Tickets tickets;
    for (int t = 0; t < count; ++t) {
        std::vector<int> ticket;
        while (static_cast<int>(ticket.size()) < size) {
            const int v = from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1));
            if (std::find(ticket.begin(), ticket.end(), v) == ticket.end()) ticket.push_back(v);
        }
        tickets.push_back(ticket);
    }
    return tickets;
}

TEST(GameCover, EveryDrawingOfSmallGamesEnumerated) {
    // The cases share this generator by reference, so changing one case changes the tickets of
    // those run after it.
    std::mt19937 random(11);
    struct Case {
        int range, drawn, tickets, size, from, to;
    };
    // Tickets on a few numbers (the table of subsets), and on many (each set against every ticket).
    const Case cases[] = {{20, 5, 6, 5, 1, 12},  {25, 6, 10, 6, 3, 20}, {25, 6, 1, 6, 1, 25},
                          {20, 5, 12, 5, 1, 20}, {25, 6, 8, 6, 1, 25},  {20, 5, 3, 7, 5, 16}};
    test::ForEachCase(cases, [&](const Case& c) {
        const Tickets tickets = RandomTickets(random, c.tickets, c.size, c.from, c.to);
        const GameCover cover = CoverOverGame(tickets, c.range, c.drawn);
        ASSERT_EQ(cover.error, "");
        EXPECT_EQ(cover.drawings, Binomial(c.range, c.drawn));
        EXPECT_EQ(cover.atLeast, AtLeastByEnumeration(tickets, c.range, c.drawn));
        EXPECT_EQ(cover.ticketSize, c.size);
    });
}

TEST(GameCover, OneTicketIsTheHypergeometricChance) {
    struct Case {
        int range, drawn, size;
    };
    // With 4 numbers on the ticket and 6 drawn, five or more hits must come out as zero.
    const Case cases[] = {{49, 6, 6}, {49, 6, 9}, {20, 5, 5}, {39, 5, 5}, {25, 6, 4}};
    test::ForEachCase(cases, [](const Case& c) {
        std::vector<int> ticket;
        for (int v = 1; v <= c.size; ++v) ticket.push_back(v);
        const GameCover cover = CoverOverGame(Tickets{ticket}, c.range, c.drawn);
        ASSERT_EQ(cover.error, "");
        EXPECT_EQ(cover.atLeast, cover.oneTicket);
        for (int h = 0; h <= c.drawn; ++h) {
            const double share = static_cast<double>(cover.oneTicket[static_cast<std::size_t>(h)]) /
                                 static_cast<double>(cover.drawings);
            EXPECT_NEAR(share, ChanceOfAtLeast(c.range, c.drawn, c.size, h), 1e-12) << h;
        }
    });
    // 6 of 49: three or more on one ticket in 260624 of the 13983816 drawings.
    EXPECT_EQ(OneTicketAtLeast(49, 6, 6, 3), 260624u);
    // Only the drawing equal to the ticket hits all 6. The 260624 above is 246820 with exactly
    // three hits, 13545 with four, 258 with five and this 1.
    EXPECT_EQ(OneTicketAtLeast(49, 6, 6, 6), 1u);
}

TEST(GameCover, RefusesNumbersOutsideTheGameAndGamesItCannotTake) {
    EXPECT_NE(CoverOverGame(Tickets{{1, 2, 50}}, 49, 6).error, "");
    EXPECT_NE(CoverOverGame(Tickets{{1, 2, 3}}, 49, 0).error, "");
    EXPECT_NE(CoverOverGame(Tickets{{1, 2, 3}}, 5, 6).error, "");
    // Makes 23 tickets, from 1 2 3 to 67 68 69. Their numbers lie inside 1..99, so the refusal is
    // not for a number outside the game.
    Tickets many;
    for (int v = 1; v <= 69; v += 3) many.push_back({v, v + 1, v + 2});
    EXPECT_NE(CoverOverGame(many, 99, 6).error, ""); // 69 numbers
}

} // namespace
} // namespace qv
