// The method families, case by case from small windows worked out by hand.
#include "analysis/families.h"
#include "analysis/methods.h"
#include "platform/round.h"

#include "support/analysis_tables.h"
#include "support/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qv {
namespace {

using test::Entries;
using test::MakeDraws;
using V = std::vector<int>;

struct Ran {
    MethodOutput out;
    bool stop = false;
};

Ran Method(const DrawTable& t, int wanted, char letter, int depth, int start) {
    Ran r;
    r.out.entries.Fill(-7); // RunMethod must clear what an earlier run left
    r.stop = RunMethod(t, wanted, MethodId{letter, depth}, start, r.out);
    return r;
}

V Zeros(int n) { return V(static_cast<std::size_t>(n), 0); }

V Concat(std::initializer_list<V> parts) {
    V all;
    for (const V& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// `count` drawings of six that between them hold every number 1..49 except `absent`, each
// drawing six different numbers taken in turn from the numbers left.
DrawTable AllBut(std::set<int> absent, int count) {
    V pool;
    for (int n = 1; n <= 49; ++n)
        if (!absent.count(n)) pool.push_back(n);
    std::vector<V> drawings;
    for (int d = 0; d < count; ++d) {
        V six;
        for (int k = 0; k < 6; ++k) six.push_back(pool[static_cast<std::size_t>((6 * d + k) % pool.size())]);
        drawings.push_back(six);
    }
    return MakeDraws(49, drawings);
}

TEST(FamilyA, AveragesRoundHalvesToEven) {
    // Positions: 12,13 -> 12.5 -> 12; 13,14 -> 13.5 -> 14; 2,3 -> 2; 10,11 -> 10; 10,12 -> 11; 7,8 -> 8.
    const DrawTable t = MakeDraws(49, {{12, 13, 2, 10, 10, 7}, {13, 14, 3, 11, 12, 8}, {1, 2, 3, 4, 5, 6}});
    const Ran r = Method(t, 6, 'A', 2, 1);
    EXPECT_EQ(Entries(r.out, 1, 6), (V{12, 14, 2, 10, 11, 8}));
    EXPECT_EQ(Entries(r.out, 7, 40), Zeros(34));
    EXPECT_FALSE(r.stop);
}

// Three drawings whose positions average 11.33, 11.67, 2, 1.33, 6 and 44.67.
DrawTable ThirdsTable() {
    return MakeDraws(
        49, {{10, 10, 1, 1, 5, 40}, {11, 12, 2, 1, 6, 45}, {13, 13, 3, 2, 7, 49}, {1, 2, 3, 4, 5, 6}});
}

TEST(FamilyA, FourNearestWholeNumbersNearestFirst) {
    const Ran r = Method(ThirdsTable(), 24, 'A', 3, 1);
    // 11.33: 11, 12, 10, 13; 11.67: 12, 11, 13, 10; a whole 2: 2, 3, 1, 4; 1.33 reaches 0 below.
    EXPECT_EQ(Entries(r.out, 1, 24), (V{11, 12, 2, 1, 6, 45, 12, 11, 3, 2, 7, 44, //
                                        10, 13, 1, 0, 5, 46, 13, 10, 4, 3, 8, 43}));
    EXPECT_EQ(Entries(r.out, 25, 40), Zeros(16));
}

TEST(FamilyA, OnlyTheWantedNumbersOfAPartBlockSurvive) {
    const Ran r = Method(ThirdsTable(), 8, 'A', 3, 1);
    EXPECT_EQ(Entries(r.out, 1, 8), (V{11, 12, 2, 1, 6, 45, 12, 11}));
    EXPECT_EQ(Entries(r.out, 9, 40), Zeros(32));
}

TEST(FamilyA, OverdueNumbersAbsentOnesFirstInIncreasingOrder) {
    const DrawTable t = AllBut({3, 40}, 32);
    const Ran r = Method(t, 24, 'A', 31, 1);
    EXPECT_EQ(r.out.entries[1], 3);
    EXPECT_EQ(r.out.entries[2], 40);
}

// Slot 1: 5 7; slots 2..29: 1 2; slot 30: 3 4; slot 31: 6 1; slot 32: 8 2; slots 33..38: 1 1
// (range 8).
DrawTable OverdueTable() {
    std::vector<V> d{{5, 7}};
    for (int s = 2; s <= 29; ++s) d.push_back({1, 2});
    d.push_back({3, 4});
    d.push_back({6, 1});
    d.push_back({8, 2});
    for (int s = 33; s <= 38; ++s) d.push_back({1, 1});
    return MakeDraws(8, d);
}

TEST(FamilyA, OverdueRankingByLastSlotTiesToTheSmallerNumber) {
    const DrawTable t = OverdueTable();
    struct Case {
        int depth, start;
        V entries;
    } cases[] = {
        // Window 2..32: 5 and 7 absent; last seen 3, 4 in 30; 1, 6 in 31; 2, 8 in 32.
        {31, 2, {5, 7, 3, 4, 1, 6, 2, 8}},
        // Window 1..31: 8 absent; 5, 7 in 1; 2 in 29; 3, 4 in 30; 1, 6 in 31.
        {31, 1, {8, 5, 7, 2, 3, 4, 1, 6}},
        // Window 1..32: 5, 7 in 1; 3, 4 in 30; 1, 6 in 31; 2, 8 in 32; depth 32 skips the first.
        {32, 1, {7, 3, 4, 1, 6, 2, 8, 0}},
        // Window 1..37: 5, 7, 3, 4, 6 (31), 2, 8 (32), 1 (37); depth 37 skips six, and the ranks
        // past the range name no number.
        {37, 1, {8, 1, 0, 0, 0, 0, 0, 0}},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        const Ran r = Method(t, 8, 'A', c.depth, c.start);
        EXPECT_EQ(Entries(r.out, 1, 8), c.entries) << "A" << c.depth << " from " << c.start;
        EXPECT_FALSE(r.stop);
    });
}

TEST(FamilyA, DepthsWithoutNumbers) {
    const DrawTable t = ThirdsTable();
    const Ran at38 = Method(t, 24, 'A', 38, 1);
    EXPECT_TRUE(at38.stop);
    EXPECT_EQ(Entries(at38.out, 1, 40), Zeros(40));
    EXPECT_FALSE(Method(t, 24, 'A', 37, 1).stop);
    // Depth 0 would average no drawings: it names nothing.
    const Ran at0 = Method(t, 24, 'A', 0, 1);
    EXPECT_FALSE(at0.stop);
    EXPECT_EQ(Entries(at0.out, 1, 40), Zeros(40));
}

TEST(FamilyA, DepthOneCopiesTheStartDrawingAndItsNeighbour) {
    const DrawTable t = MakeDraws(49, {{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(Entries(Method(t, 4, 'A', 1, 2).out, 1, 4), (V{3, 4, 1, 2}));
    EXPECT_EQ(Entries(Method(t, 4, 'A', 1, 1).out, 1, 4), (V{1, 2, 3, 4})); // the next one for slot 1
    EXPECT_EQ(Entries(Method(t, 2, 'A', 1, 3).out, 1, 4), (V{5, 6, 0, 0}));
}

TEST(FamiliesBC, LeastFrequentWithTheirTieRules) {
    const DrawTable all = AllBut({5, 9}, 8);
    EXPECT_EQ(Entries(Method(all, 6, 'B', 8, 1).out, 1, 2), (V{9, 5}));
    EXPECT_EQ(Entries(Method(all, 6, 'C', 8, 1).out, 1, 2), (V{5, 9}));

    // Counts over 1 2 / 2 3 / 2 4 in the range 6: 1, 3, 4 once, 2 three times, 5 and 6 never.
    const DrawTable t = MakeDraws(6, {{1, 2}, {2, 3}, {2, 4}, {1, 1}});
    EXPECT_EQ(Entries(Method(t, 6, 'B', 3, 1).out, 1, 8), (V{6, 5, 4, 3, 1, 2, 0, 0}));
    EXPECT_EQ(Entries(Method(t, 6, 'C', 3, 1).out, 1, 8), (V{5, 6, 1, 3, 4, 2, 0, 0}));
}

TEST(FamiliesBC, NothingBelowDepthThree) {
    const DrawTable t = AllBut({5, 9}, 8);
    for (char f : {'B', 'C'}) {
        EXPECT_EQ(Entries(Method(t, 24, f, 2, 1).out, 1, 40), Zeros(40)) << f;
        const V entries = Entries(Method(t, 24, f, 3, 1).out, 1, 40);
        EXPECT_EQ(
            std::count_if(entries.begin(), entries.begin() + 24, [](int v) { return v >= 1 && v <= 49; }), 24)
            << f;
        EXPECT_EQ(V(entries.begin() + 24, entries.end()), Zeros(16)) << f;
    }
}

TEST(FamiliesBC, MoreNumbersWantedThanTheRangeHoldsLeavesTheRestEmpty) {
    // A range typed below the numbers per method: the choices run out after the four numbers.
    const DrawTable t = MakeDraws(4, {{1, 2}, {2, 3}, {2, 4}, {1, 3}});
    EXPECT_EQ(Entries(Method(t, 6, 'C', 3, 1).out, 1, 6), (V{1, 3, 4, 2, 0, 0}));
    EXPECT_EQ(Entries(Method(t, 6, 'B', 3, 1).out, 1, 6), (V{4, 3, 1, 2, 0, 0}));
}

// Slot k holds k*10+1 .. k*10+6, so a block shows which drawing it came from.
DrawTable NumberedSlots(int count) {
    std::vector<V> d;
    for (int k = 1; k <= count; ++k)
        d.push_back({k * 10 + 1, k * 10 + 2, k * 10 + 3, k * 10 + 4, k * 10 + 5, k * 10 + 6});
    return MakeDraws(99, d);
}

V Drawing(int k) { return {k * 10 + 1, k * 10 + 2, k * 10 + 3, k * 10 + 4, k * 10 + 5, k * 10 + 6}; }

TEST(FamilyD, TheStartDrawingThenTheOnesBeforeIt) {
    const DrawTable t = NumberedSlots(8);
    EXPECT_EQ(Entries(Method(t, 24, 'D', 3, 2).out, 1, 40), Concat({Drawing(2), Drawing(1), Zeros(28)}));
    EXPECT_EQ(Entries(Method(t, 24, 'D', 2, 5).out, 1, 40),
              Concat({Drawing(5), Drawing(4), Drawing(3), Drawing(2), Zeros(16)}));
    // The depth only decides the target.
    EXPECT_EQ(Entries(Method(t, 24, 'D', 60, 5).out, 1, 40), Entries(Method(t, 24, 'D', 2, 5).out, 1, 40));
    // Thirteen wanted: blocks 0 to 2 are built and all but the 13th entry of block 2 cleared.
    EXPECT_EQ(Entries(Method(t, 13, 'D', 2, 5).out, 1, 40),
              Concat({Drawing(5), Drawing(4), V{31}, Zeros(27)}));
    EXPECT_EQ(Entries(Method(t, 24, 'D', 100, 5).out, 1, 40), Zeros(40));
}

TEST(RunMethod, NoNumbersWithoutAStartOrAFamily) {
    const DrawTable t = NumberedSlots(8);
    for (char f : {'A', 'B', 'D', 'E', 'F', 'G', 'H', 'I'})
        EXPECT_EQ(Entries(Method(t, 24, f, 3, 0).out, 1, 40), Zeros(40)) << f;
    for (char f : {'J', 'Z', 'a', '\0'}) {
        const Ran r = Method(t, 24, f, 3, 2);
        EXPECT_EQ(Entries(r.out, 1, 40), Zeros(40)) << int(f);
        EXPECT_FALSE(r.stop);
    }
}

TEST(FamilyE, RoundedGeometricMeansOfFirstAndLastDrawing) {
    const DrawTable one = MakeDraws(49, {{10}, {5}, {20}, {1}});
    EXPECT_EQ(Method(one, 1, 'E', 3, 1).out.entries[1], 14); // sqrt(200) = 14.14
    // Slots 4, 9, 16, 25: from start 3 at depth 2 the blocks use 3+4, 2+3, 1+2, then stop.
    const DrawTable t = MakeDraws(49, {{4}, {9}, {16}, {25}, {36}});
    EXPECT_EQ(Entries(Method(t, 4, 'E', 2, 3).out, 1, 5), (V{20, 12, 6, 0, 0}));
    // From start 1 only block 0 is built.
    EXPECT_EQ(Entries(Method(t, 4, 'E', 2, 1).out, 1, 5), (V{6, 0, 0, 0, 0}));
}

TEST(FamilyF, ReflectsValuesIntoTheRange) {
    // Start 2, depth 2: pick 1 walks to slot 1 (40 then 45), pick 2 bounces to slot 2 (45 then 20).
    const DrawTable t = MakeDraws(49, {{40, 1}, {45, 45}, {3, 20}});
    EXPECT_EQ(Entries(Method(t, 2, 'F', 2, 2).out, 1, 2), (V{48, 5}));
}

TEST(FamilyF, TheWalkBouncesAtTheFirstDrawing) {
    // Slots 1, 2, 3 hold 10, 20, 30 everywhere: a pair from slot 1 gives 30, from slot 2 gives 40.
    const DrawTable t = MakeDraws(49, {V(6, 10), V(6, 20), V(6, 30), V(6, 40)});
    EXPECT_EQ(Entries(Method(t, 24, 'F', 2, 1).out, 1, 30), Concat({V{40, 30, 40, 30, 40, 30}, Zeros(24)}));
}

TEST(FamilyF, TheWalkGoesOnPastTheFirstDrawingReadingNothingThere) {
    // Slot k holds k everywhere: a pair from slot c gives |2(c+1) - c| = c + 2. Block 3 walks
    // through slots 1, 0, -1 .. -4: 0 + 2 = 2, then |2*0 - 0| = 0, which becomes 1.
    std::vector<V> d;
    for (int k = 1; k <= 22; ++k) d.push_back(V(6, k));
    const DrawTable t = MakeDraws(49, d);
    EXPECT_EQ(Entries(Method(t, 24, 'F', 2, 20).out, 1, 30),
              (V{21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, //
                 9,  8,  7,  6,  5,  4,  3,  2,  1,  1,  1,  1,  0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Entries(Method(t, 24, 'F', 100, 20).out, 1, 40), Zeros(40));
}

TEST(FamilyG, MostFrequentThenTheLastChoiceRepeated) {
    // 1 three times, 2 twice, 3..15 once: fifteen numbers for twenty-four entries.
    const DrawTable t =
        MakeDraws(49, {{1, 2, 3, 4, 5, 6}, {1, 2, 7, 8, 9, 10}, {1, 11, 12, 13, 14, 15}, {1, 2, 3, 4, 5, 6}});
    const MethodOutput out = Method(t, 24, 'G', 3, 1).out;
    EXPECT_EQ(Entries(out, 1, 24), Concat({V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, V(9, 15)}));
    EXPECT_EQ(Entries(out, 25, 40), Zeros(16));
    EXPECT_EQ(Entries(Method(t, 24, 'G', 2, 1).out, 1, 40), Zeros(40));
}

TEST(FamilyH, LastMinusFirstPlusSecond) {
    const DrawTable t = MakeDraws(49, {{30}, {20}, {10}, {5}});
    EXPECT_EQ(Method(t, 1, 'H', 3, 1).out.entries[1], 1); // |20 + 10 - 30| = 0 becomes 1
    // Depth 2: |2b - a| without F's walk; block 1 from one drawing earlier.
    const DrawTable u = MakeDraws(49, {{5}, {8}, {13}, {30}, {1}});
    EXPECT_EQ(Entries(Method(u, 2, 'H', 2, 2).out, 1, 3), (V{18, 11, 0}));
    EXPECT_EQ(Method(u, 1, 'H', 2, 3).out.entries[1], 47); // |30 + 30 - 13|
    EXPECT_EQ(Method(u, 1, 'H', 2, 1).out.entries[1], 11); // |8 + 8 - 5|
    const DrawTable w = MakeDraws(49, {{10}, {30}, {1}});
    EXPECT_EQ(Method(w, 1, 'H', 2, 1).out.entries[1], 48); // |30 + 30 - 10| = 50, mirrored below 49
    EXPECT_EQ(Entries(Method(w, 1, 'H', 100, 1).out, 1, 40), Zeros(40));
}

TEST(FamilyI, GeometricMeansWithNeighbours) {
    struct Case {
        int largest;
        V window;
        V entries;
    } cases[] = {
        {49, {2, 8}, {4, 5, 3, 6}},    // sqrt(16)
        {9, {9, 9}, {9, 0, 8, 0}},     // the range's top: no number above it
        {9, {8, 8}, {8, 9, 7, 0}},     // one below the top: no number two above
        {49, {1, 1}, {1, 2, 0, 3}},    // the bottom: nothing below it
        {49, {2, 3, 4}, {3, 4, 2, 5}}, // cube root of 24 = 2.88
    };
    test::ForEachCase(cases, [&](const Case& c) {
        std::vector<V> d;
        for (int v : c.window) d.push_back({v});
        d.push_back({1});
        const DrawTable t = MakeDraws(c.largest, d);
        const Ran r = Method(t, 4, 'I', static_cast<int>(c.window.size()), 1);
        EXPECT_EQ(Entries(r.out, 1, 5), Concat({c.entries, V{0}}))
            << c.window[0] << " .. in range " << c.largest;
        EXPECT_FALSE(r.stop);
    });
}

TEST(FamilyI, EndsTheFamilyAtDepth25) {
    const DrawTable t = MakeDraws(49, std::vector<V>(30, V(6, 7)));
    const Ran at25 = Method(t, 6, 'I', 25, 1);
    EXPECT_TRUE(at25.stop);
    EXPECT_EQ(Entries(at25.out, 1, 7), (V{7, 7, 7, 7, 7, 7, 0})) << "depth 25 still names its numbers";
    EXPECT_FALSE(Method(t, 6, 'I', 24, 1).stop);
}

TEST(IntegerRoot, NearestWholeRootByHalving) {
    struct Case {
        int n;
        double g;
        long root;
    } cases[] = {
        {2, 16, 4},
        {3, 1000, 10},
        {2, 7, 3},
        {2, 6, 2},
        {1, 17, 17},
        {5, 1, 1},
        {2, 49.0 * 49.0, 49},
        // The root 2.5 exactly: the bounds close in on it from both sides and keep rounding
        // apart (2.5 to 2, anything above it to 3); the bounded halving ends with RoundHalfEven(hi).
        {2, 6.25, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(IntegerRoot(c.n, c.g, 49), c.root) << c.n << "th root of " << c.g;
}

TEST(Round, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double x;
        long rounded, truncated;
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 3},
        {12.5, 12, 12},
        {13.5, 14, 13},
        {-2.5, -2, -2},
        {-3.5, -4, -3},
        {11.333333333333334, 11, 11},
        {11.666666666666666, 12, 11},
        {0.49999999999999994, 0, 0},
        {0.0, 0, 0},
        // Past the range of the quick way: the library's rounding.
        {1e15 + 0.5, 1000000000000000L, 1000000000000000L},
        {4503599627370497.0, 4503599627370497L, 4503599627370497L},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
        EXPECT_EQ(Trunc(c.x), c.truncated) << c.x;
    });
}

TEST(ReflectIntoRange, MirrorsPastTheTop) {
    struct Case {
        long v, result;
    } cases[] = {{0, 1}, {1, 1}, {49, 49}, {50, 48}, {97, 1}};
    for (const Case& c : cases) EXPECT_EQ(ReflectIntoRange(c.v, 49), c.result) << c.v;
}

} // namespace
} // namespace qv
