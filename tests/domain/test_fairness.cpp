// The fairness statistics of a drawing history: worked by hand on a few drawings, against brute
// force and simulation, and on histories with and without a planted bias.
#include "analysis/fairness.h"
#include "analysis/odds.h"
#include "analysis/statistics.h"
#include "platform/bits.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace qv {
namespace {

// Four drawings of 5 of 1..20; worked through by hand below.
LottoHistory HandHistory() {
    // The order matters as well as the numbers: the last drawing counts as the latest, so 2 has a
    // gap of 0, while 1, last seen in the third drawing, has a gap of 1.
    return {20, 5, {{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}, {1, 9, 10, 11, 12}, {2, 3, 13, 14, 20}}};
}

// `count` drawings of `picks` of 1..range from a seeded generator; with `favoured`, that number
// comes twice as often as the others would.
LottoHistory Simulated(int range, int picks, int count, unsigned seed, int favoured = 0) {
    // The standard fixes the output of mt19937 for a given seed, but not that of its
    // distributions. Using the raw values keeps a seeded history the same under any standard
    // library.
    std::mt19937 rng(seed);
    LottoHistory h{range, picks, {}};
    // The favoured number's chance of being in one drawing, twice the fair picks / range: for 6 of
    // 49 it is 12/49, about 0.245.
    const double doubled = 2.0 * picks / range;
    for (int i = 0; i < count; ++i) {
        std::vector<int> pool(static_cast<std::size_t>(range));
        std::iota(pool.begin(), pool.end(), 1);
        std::vector<int> d;
        if (favoured > 0) {
            // The favoured number leaves the pool whether or not it is then drawn. Left in, it
            // could still come up in the loop below and its chance would exceed `doubled`. The
            // pool is still in order here, so number n sits at index n - 1.
            pool.erase(pool.begin() + favoured - 1);
            // Dividing a 32-bit value by 2^32 gives a fraction from 0 up to but not including 1.
            if (static_cast<double>(rng()) / 4294967296.0 < doubled) d.push_back(favoured);
        }
        // Fills what is left of the drawing, one number fewer if the favoured one is already in.
        // Erasing what was drawn prevents repeats; the pool must hold at least as many numbers as
        // are still wanted. They stay in drawn order, not sorted.
        while (static_cast<int>(d.size()) < picks) {
            const std::size_t at = rng() % pool.size();
            d.push_back(pool[at]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
        h.drawings.push_back(d);
    }
    return h;
}

// The chi-square tail of even degrees 2k: e^(-x/2) times the sum of (x/2)^i / i! for i < k.
double EvenTail(double x, int degrees) {
    // Starts at (x/2)^0 / 0! and turns each term into the next by one multiplication, so no power
    // or factorial is computed by itself. With 2 degrees the sum is 1 and the tail is e^(-x/2).
    double term = 1, sum = 0;
    for (int i = 0; i < degrees / 2; ++i) {
        sum += term;
        term *= x / 2 / (i + 1);
    }
    return std::exp(-x / 2) * sum;
}

TEST(ChiSquareTail, MatchesTheTabledCriticalValuesAndTheClosedForm) {
    struct Case {
        double x;
        int degrees;
        double tail;
    };
    const Case cases[] = {
        {3.841458820694124, 1, 0.05},
        {18.307038053275146, 10, 0.05},
        {6.634896601021214, 1, 0.01},
        {4.0, 2, std::exp(-2.0)},
        {60.0, 2, std::exp(-30.0)},
        {0.0, 5, 1.0},
        // Even degrees have a closed form; beyond the mean the continued fraction works, below it
        // the series.
        {70.0, 48, EvenTail(70.0, 48)},
        {5.0, 10, EvenTail(5.0, 10)},
        {200.0, 60, EvenTail(200.0, 60)},
    };
    // Compares the ratio with 1 because the tails differ hugely in size. e^(-30) is about 1e-13,
    // so a plain difference under 1e-5 would accept even a result of 0.
    test::ForEachCase(cases,
                      [](const Case& c) { EXPECT_NEAR(ChiSquareTail(c.x, c.degrees) / c.tail, 1.0, 1e-5); });
}

TEST(BinomialTable, AgreesWithTheTailsOneCountAtATime) {
    const BinomialTable table(3621, 6.0 / 49);
    // The mean is 3621 x 6/49, about 443.4, so 443 and 444 lie on either side of it. 0 and 3621
    // are the ends of the range, and 3622 is a count that cannot occur.
    for (const int k : {0, 380, 443, 444, 497, 600, 3621, 3622}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(table.Tail(k), BinomialTail(3621, 6.0 / 49, k), 1e-11);
        EXPECT_NEAR(table.Cdf(k), BinomialCdf(3621, 6.0 / 49, k), 1e-11);
    }
    // Four tries at a quarter: P(X >= 3) = 13/256, so a count of 3 has a two-sided 26/256.
    EXPECT_NEAR(BinomialTable(4, 0.25).TwoSided(3), 26.0 / 256, 1e-15);
    // P(X >= 1) = 175/256 and P(X <= 1) = 189/256. Twice the smaller is above 1, so the result is
    // capped.
    EXPECT_DOUBLE_EQ(BinomialTable(4, 0.25).TwoSided(1), 1.0);
}

TEST(ChanceOfExactly, IsTheHypergeometricLaw) {
    // Two of the 10 odd numbers among 5 drawn of 1..20: C(10,2) C(10,3) / C(20,5).
    EXPECT_NEAR(ChanceOfExactly(20, 5, 10, 2), 45.0 * 120 / 15504, 1e-15);
    // A drawing holds between 0 and 6 marked numbers, so these seven chances cover all outcomes
    // and must add up to 1. Seven marked among six drawn is impossible and must give exactly 0.
    double total = 0;
    for (int k = 0; k <= 6; ++k) total += ChanceOfExactly(49, 6, 25, k);
    EXPECT_NEAR(total, 1.0, 1e-14);
    EXPECT_EQ(ChanceOfExactly(49, 6, 25, 7), 0.0);
}

TEST(Fairness, FrequenciesOfAFewDrawingsWorkedByHand) {
    const FrequencyTest f = TestLotto(HandHistory()).frequencies;
    EXPECT_DOUBLE_EQ(f.expected, 1.0); // 4 drawings x 5 / 20
    // Binomial variance: 4 drawings x 1/4 x 3/4.
    EXPECT_NEAR(f.standardDeviation, std::sqrt(0.75), 1e-15);
    // 1 and 2 drawn 3 times, 3 twice, eleven numbers and 20 once, 15..19 never: 4 + 4 + 1 + 5.
    EXPECT_DOUBLE_EQ(f.pearson, 14.0);
    // The factor (range - 1) / (range - picks) = 19/15 allows for drawing without replacement; the
    // simulation further down checks its effect on the average.
    EXPECT_NEAR(f.uniformity.statistic, 14.0 * 19 / 15, 1e-12);
    EXPECT_EQ(f.uniformity.degreesOfFreedom, 19);
    EXPECT_NEAR(f.uniformity.pValue, ChiSquareTail(14.0 * 19 / 15, 19), 1e-15);
    struct Case {
        int number, count;
        double pValue;
    };
    // For four tries at a quarter, the counts 0 to 4 have chances 81, 108, 54, 12 and 1 of 256.
    // Doubling the smaller tail gives 2 x 13 for a count of 3, 2 x 67 for 2 and 2 x 81 for 0; a
    // count of 1 is capped at 1.
    const Case cases[] = {{1, 3, 26.0 / 256}, {3, 2, 134.0 / 256}, {4, 1, 1.0}, {15, 0, 162.0 / 256}};
    test::ForEachCase(cases, [&](const Case& c) {
        const NumberCount& n = f.numbers[static_cast<std::size_t>(c.number - 1)];
        EXPECT_EQ(n.count, c.count);
        EXPECT_NEAR(n.pValue, c.pValue, 1e-14);
        EXPECT_EQ(n.lean, Lean::None);
    });
    // Holm: the smallest two (1 and 2) times 20, capped at 1.
    EXPECT_DOUBLE_EQ(f.numbers[0].adjustedP, 1.0);
}

TEST(Fairness, GapsPairsSplitsAndSumsOfAFewDrawingsWorkedByHand) {
    const LottoFairness f = TestLotto(HandHistory());
    struct Gap {
        int number, gap;
        double pValue;
        bool never;
    };
    // The p-value is the chance of staying away for the whole gap, 0.75^gap: 4 came in the first
    // drawing alone, so 0.75^3 = 27/64. A number never drawn gets the length of the history as its
    // gap, here 4.
    const Gap gaps[] = {
        {1, 1, 0.75, false}, {2, 0, 1.0, false}, {4, 3, 27.0 / 64, false}, {15, 4, 81.0 / 256, true}};
    test::ForEachCase(gaps, [&](const Gap& c) {
        const NumberGap& g = f.gaps.numbers[static_cast<std::size_t>(c.number - 1)];
        EXPECT_EQ(g.gap, c.gap);
        EXPECT_NEAR(g.pValue, c.pValue, 1e-15);
        EXPECT_EQ(g.neverDrawn, c.never);
    });
    // 20 x 0.75^g < 0.05 first at g = 21.
    EXPECT_EQ(f.gaps.shortestOverdue, 21);

    EXPECT_EQ(f.pairs.pairs, 190);
    // Each drawing holds 10 pairs, so 4 x 10 / 190.
    EXPECT_NEAR(f.pairs.expected, 4.0 / 19, 1e-15);
    ASSERT_GE(f.pairs.top.size(), 3u);
    // Pairs are ranked by count, and the tie at two goes to the lower pair. Folding a pair into
    // first x 100 + second checks both members at once.
    EXPECT_EQ(f.pairs.top[0].first * 100 + f.pairs.top[0].second, 102); // 1 and 2, twice
    EXPECT_EQ(f.pairs.top[1].first * 100 + f.pairs.top[1].second, 203); // 2 and 3, twice
    EXPECT_EQ(f.pairs.top[0].count, 2);
    EXPECT_EQ(f.pairs.top[2].count, 1);
    // The chance that one drawing holds both numbers of a pair: (5 x 4) / (20 x 19). The p-value
    // below is one-sided, the chance of two or more such drawings in four.
    const double r = 1.0 / 19;
    EXPECT_NEAR(f.pairs.top[0].pValue, 1 - std::pow(1 - r, 4) - 4 * r * std::pow(1 - r, 3), 1e-14);

    EXPECT_EQ(f.oddEven.marked, 10);
    // The index is how many odd numbers a drawing has, 0 to 5, and the value is how many drawings
    // had that many.
    EXPECT_EQ(f.oddEven.observed, (std::vector<int>{0, 0, 2, 2, 0, 0})); // 3, 2, 3, 2 odd
    EXPECT_NEAR(f.oddEven.chances[2], 5400.0 / 15504, 1e-15);
    EXPECT_EQ(f.lowHigh.lowTop, 10);
    EXPECT_EQ(f.lowHigh.observed, (std::vector<int>{0, 0, 1, 1, 0, 2})); // 5, 5, 3, 2 low
    // Four drawings expect fewer than 5 anywhere: one bin, no test.
    EXPECT_EQ(f.oddEven.binned.bins.size(), 1u);
    EXPECT_EQ(f.oddEven.binned.test.degreesOfFreedom, 0);
    EXPECT_EQ(f.oddEven.binned.test.pValue, 1.0);

    EXPECT_DOUBLE_EQ(f.sums.mean, (15 + 24 + 43 + 52) / 4.0);
    EXPECT_DOUBLE_EQ(f.sums.fairMean, 52.5);
    // The sum of one drawing has variance picks x (range - picks) x (range + 1) / 12 = 131.25; the
    // mean of four drawings has a quarter of that.
    EXPECT_NEAR(f.sums.standardError, std::sqrt(5 * 15 * 21 / 12.0 / 4), 1e-12);
    EXPECT_EQ(f.sums.smallest, 15);
    EXPECT_EQ(f.sums.width, 4); // sums 15..90 in bars of 4
    EXPECT_EQ(f.sums.histogram.front().from, 15);
    EXPECT_EQ(f.sums.histogram.front().to, 18);
    EXPECT_EQ(f.sums.histogram.front().observed, 1);
    EXPECT_EQ(f.sums.histogram.back().to, 90);
    EXPECT_FALSE(f.verdict.differs);
}

TEST(Fairness, ExactSumDistributionMatchesBruteForce) {
    struct Game {
        int range, picks;
    };
    const Game games[] = {{12, 4}, {10, 3}, {9, 1}, {7, 7}};
    test::ForEachCase(games, [](const Game& g) {
        // Indexed by the sum itself; picks x range is more than large enough for the largest sum.
        std::vector<double> counted(static_cast<std::size_t>(g.picks * g.range + 1), 0.0);
        double sets = 0;
        // Each mask is one subset, with bit x - 1 standing for the number x. The largest range
        // here, 12, means 4096 masks; the shift needs a range below 32.
        for (unsigned mask = 0; mask < (1u << g.range); ++mask) {
            if (CountOnes(mask) != g.picks) continue;
            int sum = 0;
            for (int x = 1; x <= g.range; ++x)
                if (mask & (1u << (x - 1))) sum += x;
            counted[static_cast<std::size_t>(sum)] += 1;
            sets += 1;
        }
        const std::vector<double> chances = SumChances(g.range, g.picks);
        const int smallest = g.picks * (g.picks + 1) / 2;
        // Every sum from the smallest to the largest can occur, and index 0 stands for the
        // smallest. For 4 of 12 that is 10 to 42, so 33 entries; for 7 of 7 there is a single one.
        ASSERT_EQ(static_cast<int>(chances.size()), g.picks * (g.range - g.picks) + 1);
        for (std::size_t i = 0; i < chances.size(); ++i)
            EXPECT_NEAR(chances[i], counted[i + static_cast<std::size_t>(smallest)] / sets, 1e-15) << i;
    });
}

TEST(Fairness, ScaledChiSquareAveragesItsDegreesOfFreedomOverFairDrawings) {
    // Unscaled, the statistic of drawings without replacement averages range - picks (15), not 19.
    constexpr int kRuns = 2000;
    double scaled = 0, plain = 0;
    int rejected = 0;
    for (int run = 0; run < kRuns; ++run) {
        const FrequencyTest f =
            TestLotto(Simulated(20, 5, 60, 1000u + static_cast<unsigned>(run))).frequencies;
        scaled += f.uniformity.statistic;
        plain += f.pearson;
        rejected += f.uniformity.pValue < 0.05 ? 1 : 0;
    }
    // The tolerances are about four standard errors of 2000 runs: the statistic's spread is near
    // 6.2, so its average strays by about 0.14. The fixed seeds make the outcome repeatable.
    EXPECT_NEAR(scaled / kRuns, 19.0, 0.5);
    EXPECT_NEAR(plain / kRuns, 15.0, 0.4);
    EXPECT_NEAR(static_cast<double>(rejected) / kRuns, 0.05, 0.02);
}

TEST(Fairness, MergesTailBinsUntilEachExpectsFive) {
    std::vector<CountBin> bins;
    const double expected[] = {1, 2, 6, 8, 3, 1, 1};
    // Bins close from the left once they expect 5: 1 + 2 + 6 = 9, then 8 alone, then 3 + 1 + 1 =
    // 5, so exactly 5 is enough. With 2 observed in each original bin, the merged ones hold 6, 2
    // and 6.
    for (int i = 0; i < 7; ++i) bins.push_back({i, i, 2, expected[i]});
    const BinnedTest t = MergedChiSquare(bins);
    ASSERT_EQ(t.bins.size(), 3u);
    EXPECT_EQ(t.bins[0].to, 2);
    EXPECT_DOUBLE_EQ(t.bins[0].expected, 9);
    EXPECT_EQ(t.bins[0].observed, 6);
    EXPECT_EQ(t.bins[1].from, 3);
    EXPECT_EQ(t.bins[2].from, 4);
    EXPECT_EQ(t.bins[2].to, 6);
    EXPECT_EQ(t.test.degreesOfFreedom, 2);
    EXPECT_NEAR(t.test.statistic, 9.0 / 9 + 36.0 / 8 + 1.0 / 5, 1e-12);
    // A short tail left at the end joins the bin before it.
    const BinnedTest one = MergedChiSquare({{0, 0, 1, 6}, {1, 1, 1, 3}});
    ASSERT_EQ(one.bins.size(), 1u);
    EXPECT_EQ(one.bins[0].to, 1);
    EXPECT_EQ(one.test.degreesOfFreedom, 0);
}

TEST(Fairness, ANumberDrawnTwiceAsOftenIsNamedHot) {
    const LottoFairness f = TestLotto(Simulated(49, 6, 1000, 7, 13));
    for (const NumberCount& c : f.frequencies.numbers) {
        SCOPED_TRACE(c.number);
        // Number 13 is expected about 245 times instead of 122. The other 48 share the loss, about
        // 120 each, which is too little to be called a lean.
        EXPECT_EQ(c.lean, c.number == 13 ? Lean::Hot : Lean::None);
    }
    EXPECT_TRUE(f.verdict.differs);
    EXPECT_TRUE(f.verdict.families.front().differs);
    EXPECT_EQ(f.verdict.families.front().name, "frequencies");
    EXPECT_NE(f.verdict.sentence.find("in the frequencies (p = "), std::string::npos) << f.verdict.sentence;
}

TEST(Fairness, ASeededFairHistoryNamesNothing) {
    const LottoFairness f = TestLotto(Simulated(49, 6, 1000, 2025));
    for (const NumberCount& c : f.frequencies.numbers) EXPECT_EQ(c.lean, Lean::None) << c.number;
    for (const NumberGap& g : f.gaps.numbers) EXPECT_FALSE(g.overdue) << g.number;
    for (const PairCount& p : f.pairs.top) EXPECT_FALSE(p.frequent);
    EXPECT_GE(f.sums.binned.test.degreesOfFreedom, 10);
    EXPECT_FALSE(f.verdict.differs);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the sentence.
    EXPECT_EQ(f.verdict.sentence.rfind("Nothing in these 1000 drawings differs from a fair drawing", 0), 0u)
        << f.verdict.sentence;
}

TEST(Fairness, FairHistoriesAreToldSomethingDiffersAtMostOneTimeInTwenty) {
    constexpr int kRuns = 200;
    int differs = 0;
    for (int run = 0; run < kRuns; ++run)
        differs +=
            TestLotto(Simulated(49, 6, 200, 5000u + static_cast<unsigned>(run))).verdict.differs ? 1 : 0;
    EXPECT_LE(differs, kRuns * 8 / 100); // 5 % at most, with room for the luck of 200 runs
}

TEST(Fairness, VerdictAdjustsTheFamiliesTogetherAndSaysWhatDiffers) {
    // Holm multiplies the smallest p-value by 3, the next by 2 and the last by 1: 0.001 becomes
    // 0.003 and 0.02 becomes 0.04. The families stay in the order given, and the sentence leaves
    // out the gaps at 0.5.
    const Verdict some = JudgeFamilies({{"sums", 0.001}, {"gaps", 0.5}, {"pairs", 0.02}}, 100);
    EXPECT_TRUE(some.differs);
    EXPECT_DOUBLE_EQ(some.families[0].adjustedP, 0.003);
    EXPECT_DOUBLE_EQ(some.families[2].adjustedP, 0.04);
    EXPECT_EQ(some.sentence, "These 100 drawings differ from a fair drawing more than chance explains in the "
                             "sums (p = 0.0030) and the pairs (p = 0.0400), adjusted for the 3 families of "
                             "tests.");
    // Both 0.02 and 0.03 would pass 0.05 alone, but 3 x 0.02 and 2 x 0.03 are each 0.06, so
    // nothing is said to differ.
    const Verdict none = JudgeFamilies({{"sums", 0.02}, {"gaps", 0.5}, {"pairs", 0.03}}, 100);
    EXPECT_FALSE(none.differs);
    EXPECT_DOUBLE_EQ(none.smallestAdjusted, 0.06);
    EXPECT_EQ(none.sentence, "Nothing in these 100 drawings differs from a fair drawing more than chance "
                             "explains (the smallest p-value, adjusted for the 3 families of tests, is "
                             "0.0600).");
}

TEST(Fairness, DigitsByPositionAndRepeatedDigitsWorkedByHand) {
    const PositionalFairness f = TestPositional({10, 0, 3, {{0, 0, 0}, {1, 1, 2}, {3, 4, 5}, {7, 7, 7}}});
    EXPECT_DOUBLE_EQ(f.expectedPerPosition, 0.4);
    // Position 1 holds 0, 1, 3 and 7 once each: 4 x 0.6^2 / 0.4 + 6 x 0.4.
    EXPECT_NEAR(f.byPosition[0].test.statistic, 6.0, 1e-12);
    EXPECT_EQ(f.byPosition[0].test.degreesOfFreedom, 9);
    EXPECT_EQ(f.overall.counts[7], 3);
    // The drawing 3 4 5 has no repeat and counts in neither pattern. Of 1000 results, 10 x 9 x 3 =
    // 270 have exactly two digits alike and 10 have all three.
    ASSERT_EQ(f.patterns.size(), 2u);
    EXPECT_EQ(f.patterns[0].count, 1); // 1 1 2
    EXPECT_NEAR(f.patterns[0].chance, 0.27, 1e-15);
    EXPECT_EQ(f.patterns[1].count, 2); // 0 0 0 and 7 7 7
    EXPECT_NEAR(f.patterns[1].chance, 0.01, 1e-15);
    EXPECT_NEAR(f.patterns[1].pValue, 2 * BinomialTail(4, 0.01, 2), 1e-15);
    ASSERT_EQ(f.verdict.families.size(), 3u);
    EXPECT_EQ(f.verdict.families[2].name, "repeated digits");
}

} // namespace
} // namespace qv
