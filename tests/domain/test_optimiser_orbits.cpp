#include "wheeling/optimiser_orbits.h"
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_optimiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

namespace qv::optimiser {
namespace {

// The image of a position set under the turn, worked out number by number.
WheelMask Turned(const Turn& turn, WheelMask mask) {
    WheelMask out = 0;
    for (int k = 0; k < 18; ++k) {
        if (((mask >> k) & 1) == 0) continue;
        int to = k;
        if (k < turn.length * turn.cycles)
            to = k / turn.length * turn.length + (k % turn.length + 1) % turn.length;
        out |= WheelMask{1} << to;
    }
    return out;
}

struct OrbitCase {
    int n, p, g, m;
    Turn turn;
};

// A condition (the drawings are sets of m < p numbers, with orbits of their own), numbers left
// fixed beside the cycles, a single long cycle and cycles of two.
const OrbitCase kCases[] = {
    {15, 5, 4, 5, {5, 3}},  {12, 6, 4, 5, {4, 3}}, {16, 5, 4, 5, {7, 2}},
    {10, 5, 3, 4, {10, 1}}, {12, 5, 3, 5, {2, 6}},
};

void ExpectSoundAndTurned(const WheelKind& kind, const Turn& turn, const std::vector<WheelMask>& wheel) {
    ASSERT_FALSE(wheel.empty());
    EXPECT_TRUE(CheckKind(kind, wheel, true).holds);
    EXPECT_TRUE(std::is_sorted(wheel.begin(), wheel.end()));
    EXPECT_EQ(std::adjacent_find(wheel.begin(), wheel.end()), wheel.end()) << "a ticket twice";
    for (WheelMask t : wheel) {
        EXPECT_EQ(std::popcount(t), kind.picks);
        EXPECT_EQ(t >> kind.numbers, 0u);
        EXPECT_TRUE(std::binary_search(wheel.begin(), wheel.end(), Turned(turn, t)))
            << "the image of " << t << " is not in the wheel";
    }
}

TEST(OrbitWalker, FindsSmallerWheelsThatHoldTheirKindAndThatTheTurnMapsOntoThemselves) {
    for (const OrbitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.n << "/" << c.p << "/" << c.g << " if " << c.m << ", "
                                        << c.turn.cycles << " cycles of " << c.turn.length);
        const WheelKind kind{c.n, c.p, c.g, c.m, 0};
        const std::vector<WheelMask> start = PlainWheel(kind);
        const Problem problem(c.n, c.p, c.g, c.m);
        OrbitWalker walker(problem, {c.turn}, start, 7, 1);
        for (int r = 0; r < 20; ++r) walker.Run(1L << 19);
        EXPECT_EQ(walker.FoundSize(), static_cast<int>(walker.Found().size()));
        EXPECT_LT(walker.FoundSize(), static_cast<int>(start.size()));
        ExpectSoundAndTurned(kind, c.turn, walker.Found());
    }
}

// Among the wheels three cycles of five keep, 15 numbers in fives 4 if 5 come below the 106
// tickets that long searches among all wheels find, with this seed in 120 rounds.
TEST(OrbitWalker, ThreeCyclesOfFiveBeatTheLongSearchesOnFifteenNumbers) {
    const WheelKind kind{15, 5, 4, 5, 0};
    const Problem problem(15, 5, 4, 5);
    OrbitWalker walker(problem, {{5, 3}}, PlainWheel(kind), 3, 1);
    for (int r = 0; r < 120; ++r) walker.Run(1L << 19);
    EXPECT_LT(walker.FoundSize(), 106);
    ExpectSoundAndTurned(kind, {5, 3}, walker.Found());
}

// Every turn tried moves numbers of 1..n only, and every cycle length from 2 to n is tried.
TEST(OrbitWalker, TurnsArePermutationsOfTheNumbersOfEveryCycleLength) {
    for (int n : {4, 9, 15, 18}) {
        std::vector<int> lengths;
        for (const Turn& t : TurnsFor(n)) {
            EXPECT_GE(t.cycles, 1);
            EXPECT_LE(t.length * t.cycles, n);
            EXPECT_GT(t.length * (t.cycles + 1), n) << "as many cycles as fit";
            lengths.push_back(t.length);
        }
        std::sort(lengths.begin(), lengths.end());
        std::vector<int> every;
        for (int l = 2; l <= n; ++l) every.push_back(l);
        EXPECT_EQ(lengths, every) << n;
    }
}

} // namespace
} // namespace qv::optimiser
