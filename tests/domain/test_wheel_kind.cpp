// Wheels of a kind: the exact check with a condition and keys against plain enumeration, the
// optimiser's wheels for a condition, keys and a budget, the smallest wheels found by exhaustive
// search reached with a fixed seed, and the lower bounds against those smallest wheels.
#include "wheeling/ticket_file.h"
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_lower_bound.h"
#include "wheeling/wheel_optimiser.h"

#include "support/cases.h"
#include "support/optimiser_rounds.h"

#include <gtest/gtest.h>

#include <bit>
#include <bitset>
#include <random>
#include <vector>

namespace qv {
namespace {

// Every set of m of 1..n holding the keys, from all bit patterns.
std::vector<WheelMask> ConditionSets(int n, int m, WheelMask keys) {
    std::vector<WheelMask> sets;
    for (WheelMask s = 0; s < (WheelMask{1} << n); ++s)
        if (std::popcount(s) == m && (s & keys) == keys) sets.push_back(s);
    return sets;
}

std::uint64_t CoveredByEnumeration(const WheelKind& k, const std::vector<WheelMask>& tickets) {
    std::uint64_t covered = 0;
    for (WheelMask s : ConditionSets(k.numbers, k.Condition(), k.keys)) {
        bool hit = false;
        for (WheelMask t : tickets) hit = hit || std::popcount(t & s) >= k.guarantee;
        covered += hit;
    }
    return covered;
}

using test::Rounds;

TEST(WheelKind, CheckCountsAsEnumerationDoes) {
    std::mt19937 random(5);
    struct Case {
        int n, p, g, m;
        WheelMask keys;
    };
    const Case cases[] = {{9, 5, 3, 4, 0},      {10, 6, 4, 5, 0},    {10, 6, 4, 6, 0b1},
                          {11, 5, 3, 3, 0b101}, {12, 6, 5, 5, 0b11}, {8, 4, 2, 4, 0}};
    test::ForEachCase(cases, [&](const Case& c) {
        const WheelKind kind{c.n, c.p, c.g, c.m, c.keys};
        for (int tickets = 1; tickets <= 12; tickets += 3) {
            std::vector<WheelMask> wheel;
            for (int t = 0; t < tickets; ++t) {
                WheelMask ticket = c.keys;
                while (std::popcount(ticket) < c.p) ticket |= WheelMask{1} << (random() % c.n);
                wheel.push_back(ticket);
            }
            const WheelCover cover = CheckKind(kind, wheel);
            EXPECT_EQ(cover.sets, ConditionSets(c.n, c.m, c.keys).size());
            EXPECT_EQ(cover.covered, CoveredByEnumeration(kind, wheel));
            EXPECT_EQ(cover.holds, cover.covered == cover.sets);
            EXPECT_EQ(cover.firstUncovered.has_value(), !cover.holds);
            EXPECT_EQ(CheckKind(kind, wheel, true).holds, cover.holds);
        }
    });
}

TEST(WheelKind, PlainKindIsTheGuaranteeCheck) {
    const std::vector<WheelMask> wheel = GeneratorWheel(12, 6, 4);
    const WheelCover cover = CheckKind({12, 6, 4, 0, 0}, wheel);
    EXPECT_TRUE(cover.holds);
    EXPECT_EQ(cover.sets, 924u);
    std::vector<WheelMask> less(wheel.begin(), wheel.end() - 1);
    EXPECT_EQ(CheckKind({12, 6, 4, 6, 0}, less, true).firstUncovered,
              CheckGuarantee(12, 6, 4, less).firstUncovered);
}

TEST(WheelKind, KeysMissingFromATicketFailTheCheckAndBadKindsAreRefused) {
    const WheelKind kind{8, 4, 2, 4, 0b1};
    EXPECT_TRUE(CheckKind(kind, std::vector<WheelMask>{0b00001111, 0b11110001}).holds);
    const WheelCover lacking = CheckKind(kind, std::vector<WheelMask>{0b00001111, 0b11110000});
    EXPECT_FALSE(lacking.keysOnEveryTicket);
    EXPECT_FALSE(lacking.holds);
    EXPECT_FALSE(CheckableKind({8, 4, 3, 2, 0}));    // condition below the guarantee
    EXPECT_FALSE(CheckableKind({8, 4, 3, 5, 0}));    // condition above the picks
    EXPECT_FALSE(CheckableKind({8, 4, 2, 4, 0b11})); // as many keys as the guarantee
    EXPECT_FALSE(CheckableKind({8, 4, 2, 4, 1u << 8}));
}

// The plain wheel of a kind and the optimised one both pass their kind's check, which fails with
// any one ticket taken away from the optimised wheel.
TEST(WheelKind, OptimisedWheelsOfAConditionAndOfKeysHoldAndNeedEveryTicket) {
    struct Case {
        int n, p, g, m;
        WheelMask keys;
    };
    const Case cases[] = {{12, 6, 4, 5, 0}, {13, 6, 3, 4, 0}, {12, 6, 4, 6, 0b11}, {14, 6, 4, 5, 1u << 6}};
    test::ForEachCase(cases, [](const Case& c) {
        const WheelKind kind{c.n, c.p, c.g, c.m, c.keys};
        const std::vector<WheelMask> plain = PlainWheel(kind);
        EXPECT_EQ(CoveredByEnumeration(kind, plain), CheckKind(kind, plain).sets);
        const WheelOptimiseResult r = OptimiseKind(kind, Rounds(3));
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.plainTickets, static_cast<int>(plain.size()));
        EXPECT_LE(r.tickets.size(), plain.size());
        EXPECT_GE(static_cast<int>(r.tickets.size()), r.lowerBound.tickets);
        EXPECT_EQ(CoveredByEnumeration(kind, r.tickets), r.sets);
        for (WheelMask t : r.tickets) {
            EXPECT_EQ(t & c.keys, c.keys);
            EXPECT_EQ(std::popcount(t), c.p);
            EXPECT_EQ(t >> c.n, 0u);
        }
        for (std::size_t i = 0; i < r.tickets.size(); ++i) {
            std::vector<WheelMask> less = r.tickets;
            less.erase(less.begin() + static_cast<long>(i));
            EXPECT_FALSE(CheckKind(kind, less).holds) << i;
        }
    });
}

TEST(WheelKind, ABudgetKeepsItsTicketsAndItsShareIsRecomputedByTheCheck) {
    struct Case {
        int n, p, g, m, budget;
    };
    const Case cases[] = {{12, 6, 5, 6, 10}, {12, 6, 4, 5, 5}, {14, 5, 4, 5, 20}};
    test::ForEachCase(cases, [](const Case& c) {
        const WheelKind kind{c.n, c.p, c.g, c.m, 0};
        WheelOptimiseSettings settings = Rounds(4, 2, 7);
        settings.budget = c.budget;
        const WheelOptimiseResult r = OptimiseKind(kind, settings);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(static_cast<int>(r.tickets.size()), c.budget);
        EXPECT_EQ(r.covered, CoveredByEnumeration(kind, r.tickets));
        EXPECT_EQ(r.covered, CheckKind(kind, r.tickets).covered);
        const std::vector<WheelMask> plain = PlainWheel(kind);
        const std::vector<WheelMask> first(plain.begin(), plain.begin() + c.budget);
        EXPECT_EQ(r.plainCovered, CoveredByEnumeration(kind, first));
        EXPECT_GT(r.covered, r.plainCovered);
        EXPECT_LT(r.covered, r.sets);
    });
    // A budget the plain wheel fits in gives a complete wheel.
    WheelOptimiseSettings settings = Rounds(4);
    settings.budget = 100;
    const WheelOptimiseResult whole = OptimiseKind({10, 6, 4, 6, 0}, settings);
    EXPECT_EQ(whole.covered, whole.sets);
}

// The fewest tickets of a kind without keys, by trying every wheel of 1, 2, ... tickets (the first
// ticket can be positions 1..p); 0 when more than `most` are needed.
int SmallestByExhaustion(int n, int p, int g, int m, int most) {
    std::vector<WheelMask> tickets;
    ForEachDrawing(n, p, [&](WheelMask t) {
        tickets.push_back(t);
        return true;
    });
    const std::vector<WheelMask> sets = ConditionSets(n, m, 0);
    using Covered = std::bitset<256>;
    std::vector<Covered> covers(tickets.size());
    for (std::size_t t = 0; t < tickets.size(); ++t)
        for (std::size_t s = 0; s < sets.size(); ++s) covers[t][s] = std::popcount(tickets[t] & sets[s]) >= g;
    const std::size_t all = sets.size();
    auto complete = [&](auto&& self, const Covered& so_far, std::size_t from, int left) -> bool {
        if (so_far.count() == all) return true;
        if (left == 0) return false;
        for (std::size_t t = from; t < tickets.size(); ++t)
            if (self(self, so_far | covers[t], t + 1, left - 1)) return true;
        return false;
    };
    for (int b = 1; b <= most; ++b)
        if (complete(complete, covers[0], 1, b - 1)) return b;
    return 0;
}

struct SmallCase {
    int n, p, g, m;
};

class SmallestWheel : public testing::TestWithParam<SmallCase> {};

TEST_P(SmallestWheel, FoundByExhaustionIsReachedWithAFixedSeedAndBoundedBelow) {
    const SmallCase& c = GetParam();
    const int smallest = SmallestByExhaustion(c.n, c.p, c.g, c.m, 4);
    ASSERT_GT(smallest, 0);
    EXPECT_EQ(SmallestByExhaustion(c.n, c.p, c.g, c.m, smallest - 1), 0);
    for (const WheelLowerBound& b : WheelLowerBounds(c.n, c.p, c.g, c.m))
        EXPECT_LE(b.tickets, smallest) << b.reason;
    WheelOptimiseSettings settings = Rounds(400, 2, 3);
    settings.goalTickets = smallest;
    const WheelKind kind{c.n, c.p, c.g, c.m, 0};
    const WheelOptimiseResult r = OptimiseKind(kind, settings);
    ASSERT_EQ(r.error, "");
    EXPECT_LT(r.rounds, 400);
    EXPECT_EQ(static_cast<int>(r.tickets.size()), smallest);
    EXPECT_EQ(CoveredByEnumeration(kind, r.tickets), r.sets);
}

INSTANTIATE_TEST_SUITE_P(Conditions, SmallestWheel,
                         testing::Values(SmallCase{8, 5, 3, 4}, SmallCase{9, 4, 2, 3}, SmallCase{9, 6, 4, 5},
                                         SmallCase{10, 4, 2, 3}, SmallCase{8, 4, 2, 3}, SmallCase{9, 6, 4, 6},
                                         SmallCase{10, 6, 4, 6}));

// Every bound is at most the size of any wheel of its kind, here those the optimiser finds.
TEST(LowerBounds, NoneAboveAWheelFound) {
    struct Case {
        int n, p, g, m;
    };
    const Case cases[] = {{12, 6, 4, 5}, {13, 5, 3, 4}, {14, 6, 5, 5},
                          {12, 4, 2, 3}, {11, 6, 5, 6}, {12, 5, 3, 3}};
    test::ForEachCase(cases, [](const Case& c) {
        const WheelOptimiseResult r = OptimiseKind({c.n, c.p, c.g, c.m, 0}, Rounds(2));
        ASSERT_EQ(r.error, "");
        ASSERT_FALSE(r.bounds.empty());
        for (const WheelLowerBound& b : r.bounds)
            EXPECT_LE(b.tickets, static_cast<int>(r.tickets.size())) << b.reason;
        EXPECT_EQ(r.lowerBound.tickets, WheelTicketLowerBound(c.n, c.p, c.g, c.m).tickets);
    });
}

TEST(LowerBounds, EachBoundByHand) {
    struct Case {
        int n, p, g, m;
        std::string_view reason;
        int tickets;
    };
    // 18 numbers 4 if 6: the 4-sets every 6-set meets number at least 1, 3, 6, 11, 19, 30, 45, 65,
    // 91, 125, 167, 219, 282 for 6..18 numbers; a ticket holds 15 of them, so 19.
    // By pairs: 11 sets of 9 numbers would miss 55 numbers in all, each number missed by at least
    // 6 sets, so one number by 7 and the others by 6; the sets missing a number x miss 4 more each,
    // and the sets missing x and y are at least 3: a number missed by 6 has exactly 3 with every
    // other, which leaves the one missed by 7 with 8 times 3 where it needs 28. So 12 for 9
    // numbers, and then 20, 32, 48, 70, 98, 134, 179, 235, 303 up to 18: 21 tickets.
    // 16 numbers 4 if 5 in fives: at least 291 4-sets for 15 numbers and 388 for 16, so 78 tickets;
    // but a ticket with a number x holds 1 of the 4-sets without x, one without x holds 5, so 78
    // tickets hold 291 of those only with x on at most (390 - 291) / 4 = 24 of them, and 16 times
    // 24 is less than the 5 times 78 places on the tickets: 79.
    // 10 numbers 4 if 6: 20 4-sets, 2 tickets; with at least 12 for 9 numbers, 2 tickets hold them
    // with a number x on at most (30 - 12) / 10 = 1 of them, 10 places where 12 are needed: 3.
    // 7 numbers 2 if 2 in threes: every pair on a ticket, 7/3 of ceil(6/2) = 3, so 7.
    // 10 numbers 2 if 3 in fours: the pairs no ticket holds make a graph without a triangle, at
    // most 25 of the 45 (two parts of 5), so 20 pairs over 6 a ticket: 4.
    const Case cases[] = {
        {18, 6, 4, 6, "recursive bound on the sets of g numbers the tickets hold", 19},
        {18, 6, 4, 6, "the same, raised by counting the sets that miss each pair", 21},
        {18, 6, 4, 6, "sphere bound", 18},
        {16, 5, 4, 5, "the same, counted for the tickets without each number", 79},
        {7, 3, 2, 2, "recursive covering bound: every set of g numbers on a ticket", 7},
        {10, 4, 2, 3, "Turan's bound on the pairs the tickets hold", 4},
        {10, 6, 4, 6, "the same, counted for the tickets without each number", 3},
        {9, 6, 4, 6, "sphere bound raised: no smaller wheel exists", 3},
    };
    test::ForEachCase(cases, [](const Case& c) {
        bool found = false;
        for (const WheelLowerBound& b : WheelLowerBounds(c.n, c.p, c.g, c.m))
            if (b.reason == c.reason) {
                found = true;
                EXPECT_EQ(b.tickets, c.tickets);
            }
        EXPECT_TRUE(found);
    });
    EXPECT_EQ(WheelTicketLowerBound(18, 6, 4).tickets, 21);
    EXPECT_EQ(WheelTicketLowerBound(7, 3, 2, 2).tickets, 7);
}

// Whether `size` sets of g of n numbers can be chosen so that every m-set holds one, by an
// exhaustive search: the first set is {1..g} (all are alike), then an m-set that none holds
// yet, with the fewest sets left to choose from, gets each of its g-sets in turn (a g-set tried
// and given up is not taken again in that branch).
class FamilySearch {
public:
    FamilySearch(int n, int g, int m) {
        for (WheelMask s = 0; s < (WheelMask{1} << n); ++s) {
            if (std::popcount(s) == m) targets_.push_back(s);
            if (std::popcount(s) == g) sets_.push_back(s);
        }
        within_.resize(targets_.size());
        holding_.resize(sets_.size());
        for (std::size_t t = 0; t < targets_.size(); ++t)
            for (std::size_t x = 0; x < sets_.size(); ++x)
                if ((sets_[x] & targets_[t]) == sets_[x]) {
                    within_[t].push_back(x);
                    holding_[x].push_back(t);
                }
        held_.assign(targets_.size(), 0);
        given_up_.assign(sets_.size(), false);
    }

    bool Exists(int size) {
        if (size < 1) return targets_.empty();
        Take(0);
        given_up_[0] = true;
        const bool found = Search(size - 1);
        given_up_[0] = false;
        Drop(0);
        return found;
    }

private:
    void Take(std::size_t x) {
        for (std::size_t t : holding_[x]) open_ -= held_[t]++ == 0;
    }
    void Drop(std::size_t x) {
        for (std::size_t t : holding_[x]) open_ += --held_[t] == 0;
    }
    bool Search(int left) {
        if (open_ == 0) return true;
        if (left == 0 || static_cast<std::size_t>(left) * holding_[0].size() < open_) return false;
        std::size_t chosen = 0, fewest = ~std::size_t{0};
        for (std::size_t t = 0; t < targets_.size(); ++t) {
            if (held_[t] != 0) continue;
            std::size_t free = 0;
            for (std::size_t x : within_[t]) free += !given_up_[x];
            if (free < fewest) {
                fewest = free;
                chosen = t;
            }
        }
        std::vector<std::size_t> tried;
        bool found = false;
        for (std::size_t x : within_[chosen]) {
            if (given_up_[x]) continue;
            Take(x);
            given_up_[x] = true;
            tried.push_back(x);
            found = Search(left - 1);
            Drop(x);
            if (found) break;
        }
        for (std::size_t x : tried) given_up_[x] = false;
        return found;
    }

    std::vector<WheelMask> targets_, sets_;
    std::vector<std::vector<std::size_t>> within_, holding_;
    std::vector<int> held_;
    std::vector<bool> given_up_;
    std::size_t open_ = 0;
};

// The bound on the g-sets the tickets must hold is never above the true fewest: for every game of
// up to 8 numbers no family one smaller exists. And where counting by pairs raises it first (4 if
// 6 on 9 numbers: 12, where the plain recursion gives 11), a family of 12 reaches it.
TEST(LowerBounds, TheSetsEveryConditionMeetsAsAnExhaustiveSearchFindsThem) {
    for (int n = 3; n <= 8; ++n)
        for (int m = 2; m <= n; ++m)
            for (int g = 1; g < m; ++g) {
                SCOPED_TRACE(testing::Message() << n << " numbers, " << g << " if " << m);
                const auto bound = static_cast<int>(SetsEveryConditionMeetsAtLeast(n, g, m));
                ASSERT_GE(bound, 1);
                EXPECT_FALSE(FamilySearch(n, g, m).Exists(bound - 1));
            }
    EXPECT_EQ(SetsEveryConditionMeetsAtLeast(9, 4, 6), 12u);
    EXPECT_EQ(SetsEveryConditionMeetsAtLeast(5, 4, 6), 0u);
    // Twelve 4-sets of the numbers 0..8 (bits), found by the search above.
    const WheelMask family[] = {0x183, 0x63, 0xf0, 0x1a4, 0x168, 0x198, 0x154, 0xcc, 0x3c, 0x1b, 0x17, 0xf};
    int missed = 0;
    for (WheelMask s = 0; s < (WheelMask{1} << 9); ++s) {
        if (std::popcount(s) != 6) continue;
        bool holds = false;
        for (WheelMask f : family) holds = holds || (f & s) == f;
        missed += holds ? 0 : 1;
    }
    EXPECT_EQ(missed, 0);
    for (WheelMask f : family) EXPECT_EQ(std::popcount(f), 4);
}

TEST(WheelHeadingOfAKind, NamesTheConditionAndTheKeysAndReadsBack) {
    const std::vector<int> keys{7, 11};
    EXPECT_EQ(WheelHeading(14, 6, 4, 5, keys), "   Wheel 14 numbers to pick 6, guarantee 4 if 5, keys 7 11");
    EXPECT_EQ(WheelHeading(14, 6, 4, 6, {}), "   Wheel 14 numbers to pick 6, guarantee 4");
    const auto read = ReadWheelHeading(WheelHeading(14, 6, 4, 5, keys));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->condition, 5);
    EXPECT_EQ(read->keys, keys);
    EXPECT_FALSE(ReadWheelHeading("   Wheel 14 numbers to pick 6, guarantee 4 if"));
    EXPECT_FALSE(ReadWheelHeading("   Wheel 14 numbers to pick 6, guarantee 4, keys 7 x"));
}

} // namespace
} // namespace qv
