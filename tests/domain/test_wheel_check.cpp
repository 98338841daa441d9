/*
 * Compares the wheel check, the best-hit distribution and the odds with answers reached another
 * way, by plain enumeration or by sums worked by hand. Tickets and drawings are bit masks in which
 * position x of the wheel is bit x - 1. AllDrawings lists the possible drawings, BestHits scores
 * one against the tickets, and NaiveFirstUncovered combines the two into the reference for
 * CheckGuarantee. Both sides must go through the drawings in lexicographic order, because the
 * first uncovered drawing is compared and not just the verdict.
 */
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_optimiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace qv {
namespace {

using Positions = std::vector<int>; // 1-based positions, ascending

// Positions start at 1, so {1, 2, 3} gives 0b111 and {7} gives 64. A position of 0 would shift by
// -1, which is undefined.
WheelMask Mask(const Positions& positions) {
    WheelMask m = 0;
    for (int x : positions) m |= WheelMask{1} << (x - 1);
    return m;
}

std::vector<WheelMask> Masks(const std::vector<Positions>& tickets) {
    std::vector<WheelMask> out;
    for (const Positions& t : tickets) out.push_back(Mask(t));
    return out;
}

// Every p-subset of 1..n as a sorted position list, in lexicographic order: built from all
// bit patterns, independently of the enumeration the check uses.
std::vector<Positions> AllDrawings(int n, int p) {
    std::vector<Positions> all;
    // All 2^n patterns are tried, 8,192 for the 13 numbers of the largest wheel used here. The
    // cost doubles with each further number, so this reference is meant for small wheels.
    for (WheelMask m = 0; m < (WheelMask{1} << n); ++m) {
        if (std::popcount(m) != p) continue;
        Positions d;
        for (int x = 1; x <= n; ++x)
            if ((m >> (x - 1)) & 1) d.push_back(x);
        all.push_back(d);
    }
    // Counting the masks upward is not lexicographic order: {2, 3} is 6 and comes before {1, 4},
    // which is 9. Without the sort the first uncovered drawing could differ from the one the check
    // reports.
    std::sort(all.begin(), all.end());
    return all;
}

// The bits common to ticket and drawing are the hits. With no tickets the result is 0, so an empty
// wheel fails any guarantee of 1 or more.
int BestHits(const Positions& drawing, const std::vector<WheelMask>& tickets) {
    int best = 0;
    for (WheelMask t : tickets) best = std::max(best, std::popcount(t & Mask(drawing)));
    return best;
}

// The first drawing no ticket hits g times, by plain enumeration; empty when the wheel holds.
std::optional<WheelMask> NaiveFirstUncovered(int n, int p, int g, const std::vector<WheelMask>& tickets) {
    for (const Positions& d : AllDrawings(n, p))
        if (BestHits(d, tickets) < g) return Mask(d);
    return std::nullopt;
}

struct CheckCase {
    int n, p, g;
    std::vector<Positions> tickets; // a wheel none of whose tickets can be spared
};

class ExactCheck : public testing::TestWithParam<CheckCase> {};

// The removal loop relies on each listed ticket being needed. A case with a spare ticket would
// still hold without it and fail the test.
TEST_P(ExactCheck, FullWheelHoldsAndEveryTicketRemovedFailsAtTheFirstUncoveredDrawing) {
    const CheckCase& c = GetParam();
    const std::vector<WheelMask> wheel = Masks(c.tickets);
    const GuaranteeCheck full = CheckGuarantee(c.n, c.p, c.g, wheel);
    EXPECT_TRUE(full.holds);
    EXPECT_FALSE(full.firstUncovered);
    // A wheel that holds has been checked against all C(n, p) drawings, for example 7 for 6 of 7
    // and 924 for 6 of 12.
    EXPECT_EQ(full.drawings, AllDrawings(c.n, c.p).size());
    for (std::size_t drop = 0; drop < wheel.size(); ++drop) {
        std::vector<WheelMask> less = wheel;
        less.erase(less.begin() + static_cast<long>(drop));
        const GuaranteeCheck r = CheckGuarantee(c.n, c.p, c.g, less);
        EXPECT_FALSE(r.holds) << "without ticket " << drop + 1;
        EXPECT_EQ(r.firstUncovered, NaiveFirstUncovered(c.n, c.p, c.g, less))
            << "without ticket " << drop + 1;
    }
}

// The guarantees can be followed by hand. With 12 numbers in two halves, six drawn numbers put at
// least 3 in one half. With four groups of three, the two fullest groups hold at least 4 of the
// six, as in 2 + 2 + 1 + 1, and those two groups are a ticket.
INSTANTIATE_TEST_SUITE_P(
    SmallWheels, ExactCheck,
    testing::Values(CheckCase{7, 6, 5, {{1, 2, 3, 4, 5, 6}}},
                    CheckCase{12, 6, 3, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
                    CheckCase{9, 6, 4, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 7, 8, 9}}},
                    CheckCase{10, 6, 4, {{5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 8, 9, 10}}},
                    // Four groups of three numbers, every two groups a ticket.
                    CheckCase{12,
                              6,
                              4,
                              {{1, 2, 3, 4, 5, 6},
                               {1, 2, 3, 7, 8, 9},
                               {1, 2, 3, 10, 11, 12},
                               {4, 5, 6, 7, 8, 9},
                               {4, 5, 6, 10, 11, 12},
                               {7, 8, 9, 10, 11, 12}}},
                    CheckCase{6, 3, 2, {{1, 2, 3}, {4, 5, 6}}}, CheckCase{4, 2, 1, {{1, 2}, {3, 4}}}));

// The generator's wheels and random ones: the check and the distribution agree with plain
// enumeration of every drawing against every ticket.
TEST(WheelCheck, AgreesWithPlainEnumeration) {
    // The seed is fixed and the C++ standard defines the output of mt19937, so each run removes
    // the same tickets and a failure can be repeated.
    std::mt19937 random(7);
    struct Params {
        int n, p, g;
    };
    for (const Params& c :
         {Params{10, 6, 4}, Params{11, 5, 3}, Params{12, 6, 5}, Params{9, 4, 3}, Params{13, 6, 3}}) {
        std::vector<std::vector<WheelMask>> wheels = {GeneratorWheel(c.n, c.p, c.g)};
        for (int k = 0; k < 4; ++k) {
            // Each copy starts from the complete wheel, so the four variants lack one ticket each
            // and the losses do not add up.
            std::vector<WheelMask> w = wheels.front();
            w.erase(w.begin() + static_cast<long>(random() % w.size()));
            wheels.push_back(w);
        }
        for (const std::vector<WheelMask>& w : wheels) {
            const std::optional<WheelMask> naive = NaiveFirstUncovered(c.n, c.p, c.g, w);
            const GuaranteeCheck r = CheckGuarantee(c.n, c.p, c.g, w);
            EXPECT_EQ(r.holds, !naive) << c.n << " " << c.p << " " << c.g;
            EXPECT_EQ(r.firstUncovered, naive);
            std::array<std::uint64_t, kMaxCheckedPicks + 1> counts{};
            for (const Positions& d : AllDrawings(c.n, c.p))
                ++counts[static_cast<std::size_t>(BestHits(d, w))];
            const HitDistribution h = BestHitDistribution(c.n, c.p, w);
            // The whole array is compared, so the entries for more hits than there are picks must
            // be 0 as well.
            EXPECT_EQ(h.drawings, counts);
            EXPECT_EQ(h.total, AllDrawings(c.n, c.p).size());
        }
    }
}

TEST(WheelCheck, DistributionOfTheGeneratorsEighteenNumberWheel) {
    const std::vector<WheelMask> wheel = GeneratorWheel(18, 6, 4);
    ASSERT_TRUE(CheckGuarantee(18, 6, 4, wheel).holds);
    const HitDistribution h = BestHitDistribution(18, 6, wheel);
    EXPECT_EQ(h.total, 18564u);
    // This follows from the guarantee of 4: no drawing may have a best ticket with fewer hits.
    EXPECT_EQ(h.drawings[0] + h.drawings[1] + h.drawings[2] + h.drawings[3], 0u);
    EXPECT_EQ(h.drawings[6], wheel.size()); // each ticket is its own drawing, and they differ
    EXPECT_NEAR(h.Percent(4), 83.5, 0.05);
    EXPECT_NEAR(h.Percent(5), 16.3, 0.05);
    EXPECT_NEAR(h.Percent(6), 0.2, 0.05);
}

TEST(WheelCheck, TicketsHoldingNumbersOutsideTheWheelCountOnlyTheWheeledOnes) {
    const std::vector<int> numbers = {3, 14, 15, 22, 35, 41, 44};
    const std::vector<std::vector<int>> tickets = {{3, 14, 15, 22, 35, 49}, {41, 44, 1, 2, 3, 4}};
    const WheelPositions w = TicketsAsPositions(numbers, tickets);
    ASSERT_EQ(w.error, "");
    // The numbers 3, 14, 15, 22, 35, 41, 44 take positions 1 to 7. The first ticket loses its 49
    // and keeps positions 1 to 5. The second keeps 41, 44 and 3, which are positions 6, 7 and 1.
    EXPECT_EQ(w.tickets, (std::vector<WheelMask>{0b0011111, 0b1100001}));
    EXPECT_EQ(NumbersAt(numbers, w.tickets[1]), (std::vector<int>{3, 41, 44}));
    // 6 of the 7 numbers: every drawing leaves one out, so the first ticket hits 4 or 5.
    EXPECT_TRUE(CheckGuarantee(7, 6, 4, w.tickets).holds);
    EXPECT_FALSE(CheckGuarantee(7, 6, 5, w.tickets).holds);
    // The two drawings before this one in order, {1, 2, 3, 4, 5, 6} and {1, 2, 3, 4, 5, 7},
    // contain all five positions of the first ticket. This one leaves out position 5, so that
    // ticket has 4 hits and the second has 3.
    EXPECT_EQ(CheckGuarantee(7, 6, 5, w.tickets).firstUncovered, Mask({1, 2, 3, 4, 6, 7}));
}

TEST(WheelCheck, RefusesListsItCannotUse) {
    EXPECT_EQ(TicketsAsPositions(std::vector<int>{4, 9, 4}, {}).error, "number 4 is wheeled twice");
    std::vector<int> many(21);
    for (int i = 0; i < 21; ++i) many[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(TicketsAsPositions(many, {}).error, "more than 20 wheeled numbers");
    // Six picks cannot give 7 hits, so the guarantee is refused. With 21 numbers, one over the
    // limit of 20, no drawing is examined at all.
    EXPECT_FALSE(CheckGuarantee(6, 6, 7, {}).holds);
    EXPECT_EQ(CheckGuarantee(21, 6, 3, {}).drawings, 0u);
}

struct OddsCase {
    int range, drawn, wheeled, hits;
    double percent;
};

class Odds : public testing::TestWithParam<OddsCase> {};

// The function returns a fraction, hence the factor 100. The limits are covered too: 5 wheeled
// numbers cannot hold 6 hits and give 0, wheeling all 49 gives 100, and at least 0 hits is
// certain.
TEST_P(Odds, HypergeometricChanceOfAtLeastTheHits) {
    const OddsCase& c = GetParam();
    EXPECT_NEAR(100 * ChanceOfAtLeast(c.range, c.drawn, c.wheeled, c.hits), c.percent, 0.0005);
}

// 6 of 49, 3 hits with 6 numbers: (C(6,3) C(43,3) + C(6,4) C(43,2) + C(6,5) 43 + 1) / C(49,6)
// = 260,624 / 13,983,816. 18 numbers, all 6 inside: C(18,6) / C(49,6) = 18,564 / 13,983,816.
INSTANTIATE_TEST_SUITE_P(HandWorked, Odds,
                         testing::Values(OddsCase{49, 6, 6, 3, 1.863755}, OddsCase{49, 6, 24, 3, 64.647561},
                                         OddsCase{49, 6, 18, 6, 0.132754}, OddsCase{49, 6, 49, 6, 100},
                                         OddsCase{49, 6, 5, 6, 0}, OddsCase{10, 3, 4, 0, 100}));

} // namespace
} // namespace qv
