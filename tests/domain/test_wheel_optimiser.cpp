/*
 * Runs the wheel optimiser on small wheels whose answers are known or can be recomputed by trying
 * every drawing, and holds its lower bounds against hand-worked counts and brute force over pairs
 * of tickets. GeneratorWheel supplies the tickets a search starts from, OptimiseWheel shrinks
 * them, and HoldsByEnumeration and ExpectWheelOf judge most results without the library's own
 * check. Tickets are bit masks in which bit k-1 stands for number k. Settings fix the rounds and
 * the seed, so the tests compare tickets and counts, not times.
 */
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_optimiser.h"
#include "wheeling/wheel_search.h"

#include "support/cases.h"
#include "support/optimiser_rounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <vector>

namespace qv {
namespace {

// Plain enumeration: every p-subset of 1..n against every ticket.
bool HoldsByEnumeration(int n, int p, int g, const std::vector<WheelMask>& tickets) {
    // Walks all 2^n bit patterns and keeps those with p bits set, so it suits small n only: 16384
    // patterns at n = 14, the largest used here. An empty list of tickets fails at the first
    // drawing.
    for (WheelMask d = 0; d < (WheelMask{1} << n); ++d) {
        if (std::popcount(d) != p) continue;
        bool hit = false;
        for (WheelMask t : tickets) hit = hit || std::popcount(t & d) >= g;
        if (!hit) return false;
    }
    return true;
}

void ExpectWheelOf(int n, int p, const std::vector<WheelMask>& tickets) {
    for (WheelMask t : tickets) {
        // A mask cannot hold a number twice, so p set bits mean p different numbers; the shift by
        // n then leaves a bit only if some number is above n.
        EXPECT_EQ(std::popcount(t), p);
        EXPECT_EQ(t >> n, 0u);
    }
}

using test::Rounds;

struct KnownOptimum {
    int n, p, g;
    int startGuarantee; // the search starts from the generator's wheel for this stronger guarantee
    int optimum;
};

class ReachesKnownOptimum : public testing::TestWithParam<KnownOptimum> {};

TEST_P(ReachesKnownOptimum, FromALargerWheelWithAFixedSeed) {
    const KnownOptimum& c = GetParam();
    // A wheel that guarantees 5 hits also guarantees 4, so this start is valid for c.g and has
    // tickets to spare.
    const std::vector<WheelMask> start = GeneratorWheel(c.n, c.p, c.startGuarantee);
    ASSERT_GT(static_cast<int>(start.size()), c.optimum);
    WheelOptimiseSettings settings = Rounds(400);
    settings.goalTickets = c.optimum;
    const WheelOptimiseResult r = OptimiseWheel(c.n, c.p, c.g, start, settings);
    // 400 is the cap on rounds, so a lower count shows that the run ended for another reason than
    // running out of them.
    EXPECT_LT(r.rounds, 400);
    ASSERT_EQ(r.error, "");
    // With a start handed in, plainTickets counts that wheel and not the generator's wheel for
    // c.g.
    EXPECT_EQ(r.plainTickets, static_cast<int>(start.size()));
    EXPECT_EQ(static_cast<int>(r.tickets.size()), c.optimum);
    EXPECT_TRUE(HoldsByEnumeration(c.n, c.p, c.g, r.tickets));
    ExpectWheelOf(c.n, c.p, r.tickets);
}

// Each search alone, on every thread, reaches the optimum too.
TEST_P(ReachesKnownOptimum, ByEachStrategyAlone) {
    const KnownOptimum& c = GetParam();
    const std::vector<WheelMask> start = GeneratorWheel(c.n, c.p, c.startGuarantee);
    for (WheelSearchStrategy strategy : {WheelSearchStrategy::WeightedTabu, WheelSearchStrategy::Annealing}) {
        WheelOptimiseSettings settings = Rounds(400, 1, 3);
        settings.goalTickets = c.optimum;
        settings.strategy = strategy;
        const WheelOptimiseResult r = OptimiseWheel(c.n, c.p, c.g, start, settings);
        ASSERT_EQ(r.error, "");
        EXPECT_LT(r.rounds, 400) << static_cast<int>(strategy);
        EXPECT_EQ(static_cast<int>(r.tickets.size()), c.optimum) << static_cast<int>(strategy);
        EXPECT_TRUE(HoldsByEnumeration(c.n, c.p, c.g, r.tickets));
        ExpectWheelOf(c.n, c.p, r.tickets);
    }
}

// The optimum of 2 for 12 numbers 3 if 6 can be seen by hand: two tickets that split the 12 into
// halves leave any 6 drawn with at least 3 in one half, while a single ticket misses a drawing
// from the other half.
INSTANTIATE_TEST_SUITE_P(SmallWheels, ReachesKnownOptimum,
                         testing::Values(KnownOptimum{10, 6, 4, 5, 3}, KnownOptimum{12, 6, 3, 4, 2},
                                         KnownOptimum{9, 6, 4, 5, 3}, KnownOptimum{12, 6, 4, 5, 6}));

TEST(WheelOptimiser, ShrinksTheGeneratorsWheelAndEveryResultHoldsTheGuarantee) {
    struct Case {
        int n, p, g;
    };
    for (const Case& c : {Case{12, 6, 4}, Case{11, 5, 3}, Case{13, 6, 5}, Case{14, 5, 4}, Case{10, 4, 3}}) {
        const WheelOptimiseResult r = OptimiseWheel(c.n, c.p, c.g, Rounds(1, 3, 11));
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.plainTickets, static_cast<int>(GeneratorWheel(c.n, c.p, c.g).size()));
        EXPECT_LE(static_cast<int>(r.tickets.size()), r.plainTickets);
        EXPECT_GE(static_cast<int>(r.tickets.size()), r.lowerBound.tickets);
        // The proof flag must agree with the bound both ways: set when the wheel is as small as
        // the bound, clear when it is larger.
        EXPECT_EQ(r.provenOptimal, static_cast<int>(r.tickets.size()) == r.lowerBound.tickets);
        EXPECT_TRUE(HoldsByEnumeration(c.n, c.p, c.g, r.tickets)) << c.n << " " << c.p << " " << c.g;
        ExpectWheelOf(c.n, c.p, r.tickets);
        // The generator's own order need not be ascending, so the sorting belongs to the
        // optimiser's result. It also lets two results be compared as plain vectors.
        EXPECT_TRUE(std::is_sorted(r.tickets.begin(), r.tickets.end()));
    }
}

TEST(WheelOptimiser, SameSeedAndThreadsGiveTheSameWheelOtherSeedsAnotherPath) {
    const WheelOptimiseResult a = OptimiseWheel(13, 6, 4, Rounds(4, 3, 5));
    const WheelOptimiseResult b = OptimiseWheel(13, 6, 4, Rounds(4, 3, 5));
    EXPECT_EQ(a.rounds, 4);
    EXPECT_EQ(a.tickets, b.tickets);
    // The search must have improved on its start; otherwise two equal results would only show that
    // both runs handed back the same starting wheel.
    EXPECT_LT(a.tickets.size(), static_cast<std::size_t>(a.plainTickets));
    // One seed may happen to end at the same tickets, so it is enough that 6, 7 or 8 leads
    // elsewhere.
    bool someOtherWheel = false;
    for (std::uint64_t seed = 6; seed < 9 && !someOtherWheel; ++seed)
        someOtherWheel = OptimiseWheel(13, 6, 4, Rounds(4, 3, seed)).tickets != a.tickets;
    EXPECT_TRUE(someOtherWheel);
}

TEST(WheelOptimiser, StopFlagEndsAfterOneRoundWithAValidWheel) {
    // The flag is raised before the run begins, yet one round is still made and reported. The flag
    // and the locals captured by the callback must outlive the call to OptimiseWheel.
    std::atomic<bool> stop{true};
    WheelOptimiseSettings s = Rounds(0, 2);
    s.stop = &stop;
    int calls = 0;
    WheelOptimiseProgress last;
    s.progress = [&](const WheelOptimiseProgress& p) {
        ++calls;
        last = p;
    };
    const WheelOptimiseResult r = OptimiseWheel(18, 6, 4, s);
    EXPECT_TRUE(r.interrupted);
    EXPECT_EQ(r.rounds, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last.bestTickets, static_cast<int>(r.tickets.size()));
    // While it holds a valid wheel, the search works on one with fewer tickets, so the size being
    // tried is below the best.
    EXPECT_LT(last.searchingTickets, last.bestTickets);
    EXPECT_TRUE(CheckGuarantee(18, 6, 4, r.tickets).holds);
    EXPECT_GT(r.memoryBytes, 0u);
}

TEST(WheelOptimiser, StopsAtOnceWhenTheStartingWheelMeetsTheBound) {
    const WheelOptimiseResult r = OptimiseWheel(10, 6, 4, Rounds(0)); // the generator gives 3
    EXPECT_TRUE(r.provenOptimal);
    EXPECT_EQ(r.rounds, 0);
    EXPECT_EQ(r.tickets.size(), 3u);
    // A ticket of 3 holds just one set of 3, so guaranteeing 3 takes every set: C(8,3) = 56
    // tickets, with nothing to remove.
    const WheelOptimiseResult full = OptimiseWheel(8, 3, 3, Rounds(0));
    EXPECT_EQ(full.tickets.size(), 56u);
    EXPECT_TRUE(full.provenOptimal);
}

TEST(WheelOptimiser, RefusesParametersAndStartingWheelsItCannotUse) {
    // Refused in turn: as many picks as numbers, 19 numbers where the stop test runs with 18, and
    // a guarantee above the picks.
    EXPECT_NE(OptimiseWheel(6, 6, 4, Rounds(1)).error, "");
    EXPECT_NE(OptimiseWheel(19, 6, 4, Rounds(1)).error, "");
    EXPECT_NE(OptimiseWheel(12, 6, 7, Rounds(1)).error, "");
    // A well-formed ticket of 1 to 6, but the drawing 7 to 12 hits none of it, so the start fails
    // the guarantee and no tickets come back.
    const std::vector<WheelMask> tooFew = {0b111111};
    const WheelOptimiseResult r = OptimiseWheel(12, 6, 4, tooFew, Rounds(1));
    EXPECT_EQ(r.error, "the starting wheel does not hold the guarantee");
    EXPECT_TRUE(r.tickets.empty());
}

struct BoundCase {
    int n, p, g;
    int tickets;
    bool raised; // above the sphere bound because no wheel that small exists
};

class LowerBound : public testing::TestWithParam<BoundCase> {};

TEST_P(LowerBound, SphereBoundAndSmallWheelsRuledOut) {
    const BoundCase& c = GetParam();
    // The sphere bound comes first; a raised bound is the strongest.
    const WheelLowerBound b =
        c.raised ? WheelTicketLowerBound(c.n, c.p, c.g) : WheelLowerBounds(c.n, c.p, c.g, c.p).front();
    EXPECT_EQ(b.tickets, c.tickets);
    EXPECT_EQ(b.reason, c.raised ? "sphere bound raised: no smaller wheel exists" : "sphere bound");
    // The strongest bound may exceed the sphere bound but not fall below it: for 10 numbers 4 if 6
    // the sphere gives 2, yet no pair of tickets is a wheel, so 3 are needed.
    EXPECT_GE(WheelTicketLowerBound(c.n, c.p, c.g).tickets, c.tickets);
}

// Sphere bounds by hand: 18 numbers 4 if 6, one ticket hits 15 x 66 + 6 x 12 + 1 = 1063 of the
// 18564 drawings, so 18; 12 numbers 3 if 6: 662 of 924, so 2; 11 numbers 5 if 6: 31 of 462, so 15;
// 10 numbers 4 if 6: 115 of 210, so 2.
INSTANTIATE_TEST_SUITE_P(Table, LowerBound,
                         testing::Values(BoundCase{18, 6, 4, 18, false}, BoundCase{12, 6, 3, 2, false},
                                         BoundCase{11, 6, 5, 15, false}, BoundCase{10, 6, 4, 2, false},
                                         BoundCase{9, 6, 4, 3, true}, BoundCase{7, 6, 5, 1, false}));

// The raised bounds against brute force: no pair of tickets is a wheel for 10 (or 9) numbers
// 4 if 6, while a pair is one for 12 numbers 3 if 6.
TEST(LowerBound, PairsOfTicketsByBruteForce) {
    struct Case {
        int n, p, g;
        bool pairExists;
    };
    for (const Case& c :
         {Case{10, 6, 4, false}, Case{9, 6, 4, false}, Case{12, 6, 3, true}, Case{8, 4, 3, false}}) {
        std::vector<WheelMask> tickets;
        ForEachDrawing(c.n, c.p, [&](WheelMask t) {
            tickets.push_back(t);
            return true;
        });
        bool exists = false;
        // By symmetry the first ticket can be positions 1..p.
        for (std::size_t j = 0; j < tickets.size() && !exists; ++j) {
            // The first partner is the front ticket itself, so a wheel of one ticket would count
            // as a pair too.
            const std::vector<WheelMask> pair = {tickets.front(), tickets[j]};
            exists = CheckGuarantee(c.n, c.p, c.g, pair).holds;
        }
        EXPECT_EQ(exists, c.pairExists) << c.n << " " << c.p << " " << c.g;
        // Checks both directions: a bound above 2 where a pair works would be false, and one of 2
        // or less where none works would be too weak for these cases.
        EXPECT_EQ(WheelTicketLowerBound(c.n, c.p, c.g).tickets > 2, !exists)
            << c.n << " " << c.p << " " << c.g;
    }
}

// The optimiser starts from the generator's own tickets, on the positions 1..n.
TEST(GeneratorWheel, IsTheSearchsTicketsOnTheNumbersOneToN) {
    struct Case {
        int n, p, g;
    };
    const Case cases[] = {{10, 6, 4}, {12, 6, 4}, {14, 6, 5}, {9, 3, 2}, {8, 4, 4}};
    test::ForEachCase(cases, [](const Case& c) {
        WheelSettings settings;
        // Slots are filled from 1, each with its own index, so the search's tickets come out on
        // the same positions as GeneratorWheel's.
        for (int k = 1; k <= c.n; ++k) settings.wheelNumbers[k] = static_cast<std::uint8_t>(k);
        const WheelSearchResult search = WheelSearch(c.n, c.p, c.g, WheelDigits(settings), nullptr, nullptr);
        const std::vector<WheelMask> wheel = GeneratorWheel(c.n, c.p, c.g);
        // Vector equality covers the order of the tickets as well as their numbers.
        EXPECT_EQ(wheel, search.tickets) << c.n << " " << c.p << " " << c.g;
        ExpectWheelOf(c.n, c.p, wheel);
        EXPECT_TRUE(HoldsByEnumeration(c.n, c.p, c.g, wheel)) << c.n << " " << c.p << " " << c.g;
    });
    // Read from the right, bit 0 is number 1: the tickets are 5 to 10, then 1 to 6, then 2 3 4 8 9
    // 10.
    EXPECT_EQ(GeneratorWheel(10, 6, 4), (std::vector<WheelMask>{0b1111110000, 0b0000111111, 0b1110001110}));
}

} // namespace
} // namespace qv
