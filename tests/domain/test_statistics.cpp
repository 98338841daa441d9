#include "analysis/statistics.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv {
namespace {

struct BinomialCase {
    int n;
    double p;
    int k;
    double tail; // P(X >= k)
};

TEST(Statistics, BinomialTailsMatchHandWorkedSums) {
    const BinomialCase cases[] = {
        {10, 0.5, 8, 56.0 / 1024},     // 45 + 10 + 1 of 1024
        {10, 0.5, 3, 1 - 56.0 / 1024}, // the complement of 0, 1 or 2
        {4, 0.25, 1, 1 - 81.0 / 256},  // anything but four misses
        {4, 0.25, 4, 1.0 / 256},       {3, 0.0, 1, 0.0}, {3, 1.0, 3, 1.0}, {5, 0.3, 0, 1.0}, {5, 0.3, 6, 0.0},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        SCOPED_TRACE(testing::Message() << c.n << " tries, p " << c.p << ", at least " << c.k);
        EXPECT_NEAR(BinomialTail(c.n, c.p, c.k), c.tail, 1e-12);
        EXPECT_NEAR(BinomialCdf(c.n, c.p, c.k - 1), 1 - c.tail, 1e-12);
    });
}

TEST(Statistics, FarTailKeepsItsDigits) {
    // 40 hits out of 40 at 1.86 %: 0.0186^40, which a complement of a sum near 1 would lose.
    const double p = 0.0186375;
    EXPECT_NEAR(BinomialTail(40, p, 40) / std::pow(p, 40), 1.0, 1e-9);
}

TEST(Statistics, PoissonBinomialTailOfThreeUnequalTries) {
    // Chances 0.5, 0.2, 0.1: exactly two in 0.09 + 0.04 + 0.01, all three in 0.01, none in 0.36.
    const std::vector<double> p{0.5, 0.2, 0.1};
    EXPECT_NEAR(PoissonBinomialTail(p, 0), 1.0, 1e-15);
    EXPECT_NEAR(PoissonBinomialTail(p, 1), 0.64, 1e-15);
    EXPECT_NEAR(PoissonBinomialTail(p, 2), 0.15, 1e-15);
    EXPECT_NEAR(PoissonBinomialTail(p, 3), 0.01, 1e-15);
    EXPECT_EQ(PoissonBinomialTail(p, 4), 0.0);
}

TEST(Statistics, PoissonBinomialWithEqualChancesIsBinomial) {
    const std::vector<double> p(30, 0.07);
    for (int k = 0; k <= 31; ++k)
        EXPECT_NEAR(PoissonBinomialTail(p, k), BinomialTail(30, 0.07, k), 1e-12) << k;
}

struct IntervalCase {
    int x, n;
    double low, high;
};

TEST(Statistics, ClopperPearsonIntervals) {
    const IntervalCase cases[] = {
        // No success: the high end solves (1 - p)^10 = 0.025; all successes mirror it.
        {0, 10, 0.0, 1 - std::pow(0.025, 0.1)},
        {10, 10, std::pow(0.025, 0.1), 1.0},
        // One of four: the low end solves 1 - (1 - p)^4 = 0.025, the high end
        // (1 - p)^4 + 4p(1 - p)^3 = 0.025, worked by hand to six places.
        {1, 4, 1 - std::pow(0.975, 0.25), 0.805880},
        // The textbook 5 of 10.
        {5, 10, 0.187086, 0.812914},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        SCOPED_TRACE(testing::Message() << c.x << " of " << c.n);
        const Interval ci = ClopperPearson(c.x, c.n);
        EXPECT_NEAR(ci.low, c.low, 1e-6);
        EXPECT_NEAR(ci.high, c.high, 1e-6);
    });
    const Interval none = ClopperPearson(0, 0);
    EXPECT_EQ(none.low, 0.0);
    EXPECT_EQ(none.high, 1.0);
}

TEST(Statistics, HolmStepsDownAndKeepsTheOrderGiven) {
    // Sorted: 0.005 x 4, 0.01 x 3, 0.03 x 2, then 0.04 x 1 raised to the 0.06 before it.
    const std::vector<double> p{0.01, 0.04, 0.03, 0.005};
    const std::vector<double> adjusted = HolmAdjusted(p);
    const std::vector<double> expected{0.03, 0.06, 0.06, 0.02};
    ASSERT_EQ(adjusted.size(), expected.size());
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(adjusted[i], expected[i], 1e-15) << i;
    EXPECT_EQ(HolmAdjusted(std::vector<double>{0.6, 0.9}), (std::vector<double>{1.0, 1.0}));
}

} // namespace
} // namespace qv
