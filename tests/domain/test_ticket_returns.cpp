// The money side of a set of tickets: the prize tiers as a player writes them, the expected
// return against the hypergeometric odds worked by hand, and the spread and the chances against
// every drawing of a small game with a pool enumerated.
#include "wheeling/prizes.h"
#include "wheeling/ticket_returns.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

namespace qv {
namespace {

// An empty text from ReadPrizeTiers means success. The check is an EXPECT because a gtest ASSERT
// cannot stand in a function that returns a value; after a fault the test goes on with whatever
// tiers were read.
std::vector<PrizeTier> Tiers(std::string_view text) {
    std::vector<PrizeTier> tiers;
    EXPECT_EQ(ReadPrizeTiers(text, tiers), "");
    return tiers;
}

TEST(PrizeTiers, ReadsAmountsPoolTiersAndShares) {
    const std::vector<PrizeTier> tiers = Tiers("3=10, 4=100.5,5+1=50000,0+1=4,6=Jackpot");
    ASSERT_EQ(tiers.size(), 5u);
    // Tiers keep the order written and amounts are in cents, so 100.5 becomes 10050.
    EXPECT_EQ(tiers[1].amount, 10050);
    EXPECT_EQ(tiers[2].hits, 5);
    EXPECT_EQ(tiers[2].poolHits, 1);
    // No pool hits named is a state of its own, not zero pool hits; PrizeOf uses such a tier
    // whatever the pool gives.
    EXPECT_FALSE(tiers[0].poolHits.has_value());
    // A jackpot has no amount, since its worth is not known beforehand; it is counted in shares.
    EXPECT_FALSE(tiers[4].amount.has_value());
    EXPECT_TRUE(TiersUsePool(tiers));
    EXPECT_TRUE(TiersHaveShares(tiers));
    EXPECT_FALSE(TiersUsePool(Tiers("3=10")));
}

TEST(PrizeTiers, RefusesWhatIsNoTier) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A tier is the same when its hits and pool hits are, whatever it pays, so 5+1 with an amount
    // and 5+1 with a jackpot clash. A comma at the end opens one more tier, which is empty.
    const Case cases[] = {
        {"", "no tiers"},
        {"3", "\"3\": give a tier as hits=amount"},
        {"x=10", "\"x=10\": give a tier as hits=amount"},
        {"3=-1", "\"3=-1\": the amount is no sum of money"},
        {"3=1.234", "the amount is no sum of money"},
        {"3=lots", "the amount is no sum of money"},
        {"3=10,4=20,3=5", "the tier 3 is given twice"},
        {"5+1=10,5+1=jackpot", "the tier 5+1 is given twice"},
        {"3=10,", "\"\": give a tier"},
    };
    test::ForEachCase(cases, [](const Case& c) {
        std::vector<PrizeTier> tiers;
        // Looks for a part of the message, since several cases give only its beginning or end.
        EXPECT_NE(ReadPrizeTiers(c.text, tiers).find(c.error), std::string::npos)
            << ReadPrizeTiers(c.text, tiers);
    });
}

TEST(PrizeTiers, AmountsReadAndWrittenInCents) {
    EXPECT_EQ(ReadAmount("12"), 1200);
    EXPECT_EQ(ReadAmount("2.5"), 250);
    EXPECT_EQ(ReadAmount("0.05"), 5);
    // A point needs digits on both sides, and a sign is not taken.
    EXPECT_FALSE(ReadAmount("1.").has_value());
    EXPECT_FALSE(ReadAmount(".5").has_value());
    EXPECT_FALSE(ReadAmount("+3").has_value());
    // Too large an amount is refused, not wrapped or cut down to a limit.
    EXPECT_FALSE(ReadAmount("99999999999").has_value());
    // C++ divides -705 into -7 and -5, yet the text carries one sign, with the cents padded to two
    // digits.
    EXPECT_EQ(AmountText(-705), "-7.05");
    EXPECT_EQ(AmountText(1200), "12.00");
    EXPECT_EQ(WinningsText({500, 1}), "5.00 plus 1 jackpot share");
    EXPECT_EQ(WinningsText({0, 2}), "0.00 plus 2 jackpot shares");
}

TEST(PrizeTiers, TheTierNamingThePoolWinsOverTheMainHitsAlone) {
    const std::vector<PrizeTier> tiers = Tiers("3=10,3+1=50,0+1=4,6=jackpot");
    // One tier pays for a ticket: 3+1 gives 50.00, without the 10.00 of the plain 3 on top.
    EXPECT_EQ(PrizeOf(tiers, 3, 1), (Winnings{5000, 0}));
    EXPECT_EQ(PrizeOf(tiers, 3, 0), (Winnings{1000, 0}));
    // Two pool hits do not match 3+1, which wants exactly one, so the plain 3 pays.
    EXPECT_EQ(PrizeOf(tiers, 3, 2), (Winnings{1000, 0}));
    EXPECT_EQ(PrizeOf(tiers, 0, 1), (Winnings{400, 0}));
    EXPECT_EQ(PrizeOf(tiers, 1, 1), (Winnings{}));
    EXPECT_EQ(PrizeOf(tiers, 6, 0), (Winnings{0, 1}));
}

// A 3-of-10 game: one ticket hits 3 in 1 of C(10,3) = 120 drawings and 2 in C(3,2) C(7,1) = 21.
TEST(ExpectedReturn, IsTheHypergeometricOddsTimesThePrizes) {
    const MoneyGame game{10, 3, 0, 0};
    const std::vector<PlayedTicket> one{{{1, 2, 3}, {}}};
    const ExpectedReturn e = ExpectedReturnOf(one, game, Tiers("2=5,3=100"));
    // 10000 cents once and 500 cents 21 times make 20500 over 120 drawings, about 170.83 cents.
    EXPECT_NEAR(e.knownCents, (100.0 * 100 + 21 * 500) / 120, 1e-9);
    EXPECT_EQ(e.shares, 0);
    // Any other two tickets of three numbers return twice as much, whatever they hold.
    const std::vector<PlayedTicket> two{{{1, 2, 3}, {}}, {{1, 2, 4}, {}}};
    const std::vector<PlayedTicket> apart{{{1, 2, 3}, {}}, {{8, 9, 10}, {}}};
    // Expected values add up even when tickets depend on each other. Sharing 1 and 2 changes how
    // the winnings spread over the drawings, not their mean.
    EXPECT_NEAR(ExpectedReturnOf(two, game, Tiers("2=5,3=100")).knownCents, 2 * e.knownCents, 1e-9);
    EXPECT_NEAR(ExpectedReturnOf(apart, game, Tiers("2=5,3=100")).knownCents, 2 * e.knownCents, 1e-9);
    EXPECT_TRUE(SameSizedTickets(two));
}

TEST(ExpectedReturn, AJackpotIsAnExpectedShareNeverZeroMoney) {
    const MoneyGame game{10, 3, 0, 0};
    const std::vector<PlayedTicket> one{{{1, 2, 3}, {}}};
    const ExpectedReturn e = ExpectedReturnOf(one, game, Tiers("2=5,3=jackpot"));
    // Only the 21 drawings with two hits bring money, 87.5 cents on average; the jackpot appears
    // in shares alone.
    EXPECT_NEAR(e.knownCents, 21.0 * 500 / 120, 1e-9);
    EXPECT_NEAR(e.shares, 1.0 / 120, 1e-12);
    const ReturnSpread s = SpreadOfReturns(one, game, Tiers("2=5,3=jackpot"), 200);
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.spread.size(), 3u);
    // The entries are in order of known money, then shares: nothing in 120 - 21 - 1 = 98 drawings,
    // one share in 1, and 5.00 in 21.
    EXPECT_EQ(s.spread[0].drawings, 98u);
    EXPECT_EQ(s.spread[1].winnings, (Winnings{0, 1}));
    EXPECT_EQ(s.spread[1].drawings, 1u);
    EXPECT_EQ(s.spread[2].winnings, (Winnings{500, 0}));
    EXPECT_EQ(s.winAnything, 22u);
    // The cost is 2.00, so the 21 drawings that pay 5.00 win it back. The jackpot drawing brings
    // no known money and is counted apart, in shareBelowCost.
    EXPECT_EQ(s.winBackCost, 21u);
    EXPECT_EQ(s.shareBelowCost, 1u);
}

// Every drawing of a 3-of-8 game with one pool number of 4, the winnings of the set counted
// ticket by ticket.
std::map<Winnings, std::uint64_t> SpreadByEnumeration(const std::vector<PlayedTicket>& tickets,
                                                      std::span<const PrizeTier> tiers) {
    std::map<Winnings, std::uint64_t> spread;
    // Bit v - 1 stands for number v. Of the 256 patterns, the 56 with three bits set are the
    // drawings.
    for (unsigned drawing = 0; drawing < (1u << 8); ++drawing) {
        if (std::popcount(drawing) != 3) continue;
        for (int ball = 1; ball <= 4; ++ball) {
            // Winnings are summed over the tickets before they are counted, because the spread is
            // of the whole set. With tickets from the test below, 1 2 3 and pool number 1 give a
            // jackpot share on the first and 1.00 on the third, counted as one outcome of 1.00
            // plus a share.
            Winnings won;
            for (const PlayedTicket& t : tickets) {
                int hits = 0;
                for (int v : t.numbers) hits += (drawing >> (v - 1)) & 1;
                // Counts the drawn pool number among the ticket's own, which gives 0 for a ticket
                // without any.
                const int poolHits = static_cast<int>(std::count(t.pool.begin(), t.pool.end(), ball));
                won += PrizeOf(tiers, hits, poolHits);
            }
            ++spread[won];
        }
    }
    return spread;
}

TEST(ReturnSpread, MatchesEveryDrawingOfASmallGameWithAPool) {
    const MoneyGame game{8, 3, 4, 1};
    const std::vector<PrizeTier> tiers = Tiers("1+1=1,2=3,2+1=7,3=20,3+1=jackpot,0+1=0.5");
    // Tickets share main and pool numbers, so their wins depend on each other, and the last has
    // two numbers and no pool, so sizes differ as well.
    const std::vector<PlayedTicket> tickets{
        {{1, 2, 3}, {1}}, {{3, 4, 5}, {2}}, {{2, 6, 7}, {1}}, {{1, 5}, {}}};
    const Cents cost = 400;
    const ReturnSpread s = SpreadOfReturns(tickets, game, tiers, cost);
    ASSERT_EQ(s.error, "");
    // C(8,3) = 56 main drawings, each with one of 4 pool numbers, make 224.
    EXPECT_EQ(s.drawings, 56u * 4);
    const std::map<Winnings, std::uint64_t> expected = SpreadByEnumeration(tickets, tiers);
    std::map<Winnings, std::uint64_t> got;
    std::uint64_t anything = 0, back = 0, total = 0;
    double known = 0, shares = 0;
    for (const WinningsCount& w : s.spread) got[w.winnings] = w.drawings;
    for (const auto& [won, drawings] : expected) {
        total += drawings;
        anything += won.Any() ? drawings : 0;
        back += won.known >= cost ? drawings : 0;
        known += static_cast<double>(won.known * static_cast<Cents>(drawings));
        shares += static_cast<double>(won.shares) * static_cast<double>(drawings);
    }
    // Includes the drawings that win nothing, so a missing zero entry would fail here.
    EXPECT_EQ(got, expected);
    EXPECT_EQ(total, s.drawings);
    EXPECT_EQ(s.winAnything, anything);
    EXPECT_EQ(s.winBackCost, back);
    // The expected return by the odds of each ticket is the mean of the spread.
    const ExpectedReturn e = ExpectedReturnOf(tickets, game, tiers);
    // Two separate ways to one figure: the odds of single tickets added up, and the mean over the
    // 224 drawings.
    EXPECT_NEAR(e.knownCents, known / static_cast<double>(total), 1e-9);
    EXPECT_NEAR(e.shares, shares / static_cast<double>(total), 1e-12);
    EXPECT_FALSE(SameSizedTickets(tickets));
}

TEST(ReturnSpread, RefusesNumbersOutsideTheGame) {
    const std::vector<PrizeTier> tiers = Tiers("3=1");
    // The first set breaks the main range, the second only the pool's, so both messages are
    // reached.
    const std::vector<PlayedTicket> main{{{1, 2, 11}, {}}}, pool{{{1, 2, 3}, {5}}};
    EXPECT_EQ(SpreadOfReturns(main, {10, 3, 0, 0}, tiers, 0).error,
              "number 11 is outside the game's 1 to 10");
    EXPECT_EQ(SpreadOfReturns(pool, {10, 3, 4, 1}, tiers, 0).error,
              "pool number 5 is outside the pool's 1 to 4");
}

// A system of 7 numbers in a 6-number game, 4 of them drawn: C(4,4) C(3,2) = 3 tickets of 4 hits
// and C(4,3) C(3,3) = 4 of 3.
TEST(SystemTickets, CountsTheTicketsOfEachHitOfAFullSystem) {
    // A full system plays each choice of 6 from its numbers: C(7,6) = 7 tickets, and one when
    // there are just 6.
    EXPECT_EQ(SystemTickets(7, 6), 7u);
    EXPECT_EQ(SystemTickets(6, 6), 1u);
    // In cents, 3 tickets at 10000 and 4 at 1000 make 34000; the 3 and 4 account for the system's
    // 7 tickets.
    EXPECT_EQ(SystemWinnings(7, 4, 6, Tiers("3=10,4=100")), (Winnings{3 * 10000 + 4 * 1000, 0}));
    // The single ticket hits six and takes the share alone; the tier for 3 adds nothing.
    EXPECT_EQ(SystemWinnings(6, 6, 6, Tiers("3=10,6=jackpot")), (Winnings{0, 1}));
}

} // namespace
} // namespace qv
