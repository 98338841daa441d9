/*
 * Checks the figures that set rated methods beside pure chance. Single probabilities come first,
 * compared with fractions worked by hand and with plain enumeration. Then come the tails of whole
 * lists of tries, which must match a simple reference to the last bit, and the prediction sizes
 * those chances depend on. The fixture at the end runs the analysis on 60 fair drawings, passes
 * its rating list to OddsOfRun and checks the result against formulas, against a second way of
 * computing it and against the ratings themselves. That run must finish before the odds are taken,
 * because they are read from the list it fills.
 */
#include "analysis/analysis_engine.h"
#include "analysis/odds.h"
#include "analysis/ratings.h"
#include "analysis/statistics.h"
#include "platform/round.h"
#include "results/results_format.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace qv {
namespace {

// One draw without order: `drawn` numbers out of 1..range, of which at least `atLeast` must be
// among the `chosen` ones.
struct LottoCase {
    int range, drawn, chosen, atLeast;
    double chance;
};

TEST(Odds, HypergeometricChancesWorkedByHand) {
    const LottoCase cases[] = {
        {49, 6, 6, 3, 0.01863754500},  // 246,820 of 13,983,816 tickets hit 3 or more
        {49, 6, 24, 3, 0.64647561152}, // 24 numbers: 9,040,110 of 13,983,816
        {49, 6, 6, 6, 1.0 / 13983816},
        {10, 3, 4, 2, 1.0 / 3}, // (C(4,2) C(6,1) + C(4,3)) / C(10,3) = 40 / 120
        {10, 3, 0, 1, 0.0},     // nothing chosen
        {10, 3, 12, 3, 1.0},    // more than the range: all of it
        {49, 6, 6, 0, 1.0},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        SCOPED_TRACE(testing::Message() << c.drawn << " of " << c.range << ", " << c.chosen
                                        << " chosen, at least " << c.atLeast);
        // The decimal chances in the table carry 11 places, so they can be off by 5e-12
        // themselves; a tighter tolerance would fail on the table's own rounding.
        EXPECT_NEAR(ChanceOfAtLeast(c.range, c.drawn, c.chosen, c.atLeast), c.chance, 1e-11);
    });
}

// One positional game: a list of `length` digits is laid against a drawing of `picks` digits at
// each offset where the drawing fits, and the best offset counts.
struct DigitCase {
    int values, picks, length, atLeast;
    double chance;
};

TEST(Odds, PositionalChancesWorkedByHand) {
    // One digit against five places misses with 0.9^5 = 0.59049. Two binary digits at a single
    // offset both miss with 1/4, which leaves 0.75. Where two offsets can hit, the overlap is
    // taken off once: 1/4 + 1/4 - 1/16 = 7/16, and 0.001 + 0.001 - 0.000001 = 0.001999.
    const DigitCase cases[] = {
        {10, 3, 3, 3, 0.001},    // the list is the drawing
        {10, 3, 4, 3, 0.001999}, // two offsets, both only when all three digits are equal
        {10, 1, 5, 1, 1 - 0.59049},
        {2, 2, 2, 1, 0.75},
        // Offsets 0 and 1 each hit with 1/4; both need d1 = d2 and e1 = e2 = e3 = d1: 1/16.
        {2, 2, 3, 2, 7.0 / 16},
        {10, 3, 2, 1, 0.0}, // shorter than a drawing: no offset at all
    };
    test::ForEachCase(cases, [&](const auto& c) {
        SCOPED_TRACE(testing::Message() << c.picks << " digits of " << c.values << ", list of " << c.length
                                        << ", at least " << c.atLeast);
        EXPECT_NEAR(PositionalChanceOfAtLeast(c.values, c.picks, c.length, c.atLeast), c.chance, 1e-12);
    });
}

// Every list and every drawing of a small digit game, counted as the analysis counts.
double PositionalByEnumeration(int values, int picks, int length, int atLeast) {
    // The first `picks` cells are the drawing and the rest the list, so a single counter runs
    // through every pairing of the two.
    const int cells = picks + length;
    long total = 0, hit = 0;
    std::vector<int> v(static_cast<std::size_t>(cells), 0);
    for (;;) {
        int best = 0;
        // A list of 5 against 3 picks has offsets 0, 1 and 2. A list shorter than the drawing has
        // none and leaves best at 0.
        for (int k = 0; k <= length - picks; ++k) {
            int c = 0;
            for (int p = 0; p < picks; ++p)
                c += v[static_cast<std::size_t>(picks + k + p)] == v[static_cast<std::size_t>(p)];
            // The offsets compete and are not added up: matches of 1, 2 and 1 count as 2.
            best = std::max(best, c);
        }
        ++total;
        hit += best >= atLeast ? 1 : 0;
        // Counts up in base `values` with cell 0 as the lowest digit: a cell that reaches `values`
        // returns to 0 and carries into the next. A carry out of the last cell means every
        // combination has been seen once.
        int i = 0;
        while (i < cells && ++v[static_cast<std::size_t>(i)] == values) v[static_cast<std::size_t>(i++)] = 0;
        if (i == cells) break;
    }
    return static_cast<double>(hit) / static_cast<double>(total);
}

TEST(Odds, PositionalChanceAgreesWithCountingEveryCase) {
    // The work grows as values^(picks + length); the largest case here is 5^7 = 78,125
    // combinations. The chance field stays 0 because the enumeration supplies the expected value.
    const DigitCase cases[] = {
        {4, 3, 5, 2, 0}, {3, 3, 6, 3, 0}, {3, 2, 6, 1, 0}, {5, 2, 5, 2, 0}, {3, 4, 6, 3, 0}};
    test::ForEachCase(cases, [&](const auto& c) {
        SCOPED_TRACE(testing::Message() << c.picks << " digits of " << c.values << ", list of " << c.length);
        EXPECT_NEAR(PositionalChanceOfAtLeast(c.values, c.picks, c.length, c.atLeast),
                    PositionalByEnumeration(c.values, c.picks, c.length, c.atLeast), 1e-12);
    });
}

// A lotto prediction is a set, so repeats and numbers outside 1..49 add nothing. A positional one
// is a sequence, so its size is its whole length unless it names no number at all.
TEST(Odds, PredictionSizeCountsDistinctNumbersOfTheRange) {
    const GameShape lotto{49, 6, false, false};
    const int numbers[] = {5, 12, 5, 0, 50, 49, -1};
    EXPECT_EQ(PredictionSize(lotto, numbers, 7), 3); // 5, 12 and 49
    const GameShape digits{10, 3, true, false};
    EXPECT_EQ(PredictionSize(digits, numbers, 7), 7); // a list keeps every place
    const int nothing[] = {0, 0, 0};
    EXPECT_EQ(PredictionSize(digits, nothing, 3), 0);
}

// The tries of one list added one by one, the list alone: the distribution of its successes, and
// from it the tails.
std::vector<double> AtLeastOfOneList(const std::vector<std::uint8_t>& kinds,
                                     const std::vector<double>& chanceOf) {
    // exactly[x] is the chance of x successes among the tries taken so far; before the first try,
    // zero successes are certain.
    std::vector<double> exactly(kinds.size() + 1, 0.0);
    exactly[0] = 1;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const double p = chanceOf[kinds[i]];
        // Runs downwards so that exactly[x - 1] still holds the value from before this try;
        // upwards, one try would be counted several times. Two tries at 0.5 go from {1, 0, 0} to
        // {0.5, 0.5, 0} to {0.25, 0.5, 0.25}.
        for (std::size_t x = i + 1; x >= 1; --x) exactly[x] = exactly[x] * (1 - p) + exactly[x - 1] * p;
        exactly[0] *= 1 - p;
    }
    std::vector<double> atLeast(exactly.size(), 0.0);
    double sum = 0;
    // Adds from the most successes down, so {0.25, 0.5, 0.25} gives the tails {1, 0.75, 0.25}. The
    // caller compares these sums exactly, so another order of adding could change the last bit and
    // fail the test.
    for (std::size_t x = exactly.size(); x-- > 0;) {
        sum += exactly[x];
        // Rounding can carry the full sum slightly above 1, hence the cap.
        atLeast[x] = std::min(1.0, sum);
    }
    return atLeast;
}

// The same weighed over every outcome of the tries, each success or failure.
std::vector<double> AtLeastByEveryOutcome(const std::vector<std::uint8_t>& kinds,
                                          const std::vector<double>& chanceOf) {
    const std::size_t n = kinds.size();
    std::vector<double> exactly(n + 1, 0.0);
    // Bit i of `outcome` says whether try i succeeds. The work doubles with each try: the longest
    // list below has 12, so 4,096 outcomes. The shift needs fewer tries than an unsigned has bits.
    for (unsigned outcome = 0; outcome < (1u << n); ++outcome) {
        double weight = 1;
        int successes = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const bool success = (outcome >> i & 1u) != 0;
            weight *= success ? chanceOf[kinds[i]] : 1 - chanceOf[kinds[i]];
            successes += success ? 1 : 0;
        }
        exactly[static_cast<std::size_t>(successes)] += weight;
    }
    std::vector<double> atLeast(n + 1, 0.0);
    for (std::size_t h = 0; h <= n; ++h)
        for (std::size_t x = h; x <= n; ++x) atLeast[h] += exactly[x];
    return atLeast;
}

// The numbers in a list are indexes into chanceOf, not chances: with {0, 0.3, 0.55}, the list {1,
// 2} is a try at 0.3 followed by one at 0.55.
struct ListsCase {
    const char* name;
    std::vector<double> chanceOf;
    std::vector<std::vector<std::uint8_t>> lists;
};

// The lists come unsorted, with duplicates, with some that are the beginning of others and with an
// empty one, so the results must be returned in the order given and not in any order used to share
// work.
TEST(Odds, ListsThatBeginAlikeGetTheFiguresOfEachListAlone) {
    const ListsCase cases[] = {
        {"shared beginnings, out of order",
         {0, 0.3, 0.55, 1.0 / 7, 0.9},
         {{1, 2, 3, 1, 4},
          {1, 2, 3, 1},
          {1, 2, 4, 4, 1, 2},
          {2},
          {1, 2, 3, 1, 4},
          {3, 3, 3, 3, 3, 3, 3, 3},
          {1, 2, 3, 2, 4, 1},
          {1},
          {4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1}}},
        {"certain and impossible tries",
         {0, 1, 0.5},
         {{1, 1, 0, 2}, {1, 1, 0}, {0, 0, 0}, {2, 0, 1, 2}, {1}}},
        {"one list of one kind", {0.25}, {std::vector<std::uint8_t>(10, 0)}},
        {"no try at all", {0.5}, {{}, {0, 0}}},
    };
    test::ForEachCase(cases, [](const ListsCase& c) {
        // The spans only point into c.lists, which must stay unchanged while they are in use.
        const std::vector<std::span<const std::uint8_t>> lists(c.lists.begin(), c.lists.end());
        const std::vector<std::vector<double>> tails = AtLeastSuccesses(lists, c.chanceOf);
        ASSERT_EQ(tails.size(), c.lists.size());
        for (std::size_t i = 0; i < c.lists.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "list " << i);
            // To the last bit: sharing a beginning changes nothing of a list's figures.
            EXPECT_EQ(tails[i], AtLeastOfOneList(c.lists[i], c.chanceOf));
            const std::vector<double> counted = AtLeastByEveryOutcome(c.lists[i], c.chanceOf);
            // A list of n tries has n + 1 tails, from at least 0 to at least n; the empty list has
            // the single tail 1.
            ASSERT_EQ(tails[i].size(), counted.size());
            for (std::size_t h = 0; h < counted.size(); ++h) EXPECT_NEAR(tails[i][h], counted[h], 1e-12) << h;
        }
    });
}

struct SizeCase {
    const char* name;
    GameShape shape;
    int wanted;
};

TEST(Odds, TheSizesKeptAreThoseOfThePredictionsMade) {
    // Entries with repeats, no number (0, -3), numbers past the range and a 99 (a 0 of the file).
    const std::int16_t entries[MethodOutput::kEntries] = {
        5,  12, 5,  0,  50, 49, -3, 99, 7,  7,  1,  2,  3,  4,  60, 61, 62, 63, 64, 65,
        99, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    MethodOutput output;
    // The entries of a MethodOutput count from 1, the plain array from 0.
    for (int j = 1; j <= MethodOutput::kEntries; ++j) output.entries[j] = entries[j - 1];
    MethodOutput empty;
    empty.Clear();
    DrawTable lotto;
    ASSERT_EQ(ParseResultsText("D1 1 2 3 4 5 49\r\nD2 6 7 8 9 10 11\r\n", lotto), LoadOutcome::Loaded);
    DrawTable zeroLotto; // a 0 of the file is held as 99, which a prediction may name
    ASSERT_EQ(ParseResultsText("D1 0 2 3 4 5 49\r\nD2 6 7 8 9 10 11\r\n", zeroLotto), LoadOutcome::Loaded);
    DrawTable digits;
    ASSERT_EQ(ParseResultsText("D1 0 1 1\r\nD2 9 3 4\r\n", digits), LoadOutcome::Loaded);
    for (const DrawTable* table : {&lotto, &zeroLotto, &digits}) {
        const GameShape shape = ShapeOf(*table);
        for (const int wanted : {1, 6, 8, 11, 16, 20, 24, 29, 32, 40}) {
            SCOPED_TRACE(testing::Message()
                         << (shape.positional ? "digits, " : "lotto, ") << wanted << " wanted");
            PredictionSizes sizes(*table, wanted);
            // A depth is opened first; each Add then appends the size for one start, so the two
            // calls below give two sizes, the second 0 for the cleared output.
            sizes.BeginDepth(MethodId{'A', 2});
            sizes.Add(output);
            sizes.Add(empty);
            std::vector<int> numbers(entries, entries + wanted);
            const std::vector<std::uint8_t> expected = {
                static_cast<std::uint8_t>(PredictionSize(shape, numbers.data(), wanted)), 0};
            EXPECT_EQ(sizes.depths().back().sizes, expected);
        }
    }
    const std::vector<int> some(entries, entries + 11);
    EXPECT_EQ(PredictionSize(ShapeOf(lotto), some.data(), 11), 5);     // 5, 12, 49, 7 and 1
    EXPECT_EQ(PredictionSize(ShapeOf(zeroLotto), some.data(), 11), 6); // and the 99
    EXPECT_EQ(PredictionSize(ShapeOf(digits), some.data(), 11), 11);
    // Nothing here lies in the lotto range, so the set is empty, while the positive numbers are
    // enough to make the digit list count in full.
    const std::vector<int> past = {0, -1, 50, 200, 40000};
    EXPECT_EQ(PredictionSize(ShapeOf(lotto), past.data(), 5), 0);
    EXPECT_EQ(PredictionSize(ShapeOf(digits), past.data(), 5), 5); // names something: the whole list
}

// OddsOfRun is handed ratings and no hit table, so a rating must lead back to exactly one hit
// count. On the scale checked for chanceRating below, a hit is worth 1000 / (predictFor - depth /
// 3), about 5 at depth 2 when predicting 201, so rounding does not merge neighbouring counts.
TEST(Odds, HitsAreFoundAgainFromEveryRating) {
    // The depth stops at predictFor - 2, where a single start is left.
    for (const int predictFor : {8, 51, 201})
        for (int d = 2; d <= predictFor - 2 && d <= 99; ++d)
            for (int h = 0; h <= StartsOf(d, predictFor); ++h)
                ASSERT_EQ(HitsOfRating(RatingOf(100 * h, d, predictFor), d, predictFor), h)
                    << "depth " << d << ", " << h << " hits, predicting " << predictFor;
}

// A working file of `count` fair 6-of-49 drawings from a fixed seed.
DrawTable FairTable(int count, unsigned seed) {
    // The generator's sequence is fixed by the standard, but what std::shuffle makes of it is left
    // to the library. Tests on this table should therefore rely on bounds or formulas, not on
    // particular drawings.
    std::mt19937 rng(seed);
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::vector<int> all(49);
        for (int n = 0; n < 49; ++n) all[static_cast<std::size_t>(n)] = n + 1;
        std::shuffle(all.begin(), all.end(), rng);
        text += "D" + std::to_string(i + 1);
        for (int p = 0; p < 6; ++p) text += " " + std::to_string(all[static_cast<std::size_t>(p)]);
        text += "\r\n";
    }
    DrawTable t;
    // An ASSERT here would not compile, since it returns without a value and this function returns
    // a table.
    EXPECT_EQ(ParseResultsText(text, t), LoadOutcome::Loaded);
    return t;
}

class RunOddsTest : public testing::Test {
protected:
    // With six numbers per method and two hits needed, a start succeeds by chance with about
    // 0.151. Predicting drawing 61 leaves a method of depth d with 60 - d starts.
    void SetUp() override {
        draws = FairTable(60, 7);
        settings.numbersPerMethod = 6;
        settings.minimumHits = 2;
        settings.predictFor = draws.drawCount + 1;
        NoText sink;
        AnalysisRun(draws, settings, AnalysisTables{output, *hits, ratings}, sink, {}).Run();
        odds = OddsOfRun(draws, settings, ratings);
    }
    // Discards the report; only the tables the run fills matter here.
    struct NoText : ReportSink {
        void SetColour(Colour, int) override {}
        void Write(std::string_view) override {}
        void EndLine() override {}
        int Column() const override { return 1; }
    };
    DrawTable draws;
    AnalysisSettings settings;
    MethodOutput output;
    std::unique_ptr<HitTable> hits = std::make_unique<HitTable>();
    RatingList ratings;
    RunOdds odds;
};

// Compares the sizes collected during the run with the slower route that has to work them out
// afresh.
TEST_F(RunOddsTest, TheSizesTheRunKeptGiveTheOddsOfRunningEveryMethodAgain) {
    // A digit game too, where the size of a prediction is its length.
    for (const bool digits : {false, true}) {
        AnalysisSettings s = settings;
        DrawTable table = draws;
        // The flag alone turns this copy of the fair table into a digit game; the drawings stay
        // the same.
        if (digits) table.hasRepeats = true;
        PredictionSizes sizes(table, s.numbersPerMethod);
        AnalysisHooks hooks;
        // The run writes through this pointer, so `sizes` must outlive it and can be read only
        // after it has ended.
        hooks.sizes = &sizes;
        NoText sink;
        // A separate list keeps the fixture's ratings intact, while its output and hit table are
        // used again.
        RatingList rated;
        AnalysisRun(table, s, AnalysisTables{output, *hits, rated}, sink, std::move(hooks)).Run();
        const RunOdds kept = OddsOfRun(table, s, rated, sizes);
        const RunOdds again = OddsOfRun(table, s, rated);
        ASSERT_EQ(kept.methodsTried, again.methodsTried);
        ASSERT_EQ(kept.methods.size(), again.methods.size());
        // Without this check two empty results would agree and the loop would prove nothing.
        ASSERT_FALSE(kept.methods.empty());
        for (std::size_t i = 0; i < kept.methods.size(); ++i) {
            EXPECT_EQ(kept.methods[i].chanceHits, again.methods[i].chanceHits) << digits << i;
            EXPECT_EQ(kept.methods[i].pValue, again.methods[i].pValue) << digits << i;
            EXPECT_EQ(kept.methods[i].expectedMethods, again.methods[i].expectedMethods) << digits << i;
        }
    }
}

TEST_F(RunOddsTest, EveryRatedMethodStandsBesideChanceOnItsStarts) {
    ASSERT_GT(ratings.ratingCount, 20);
    ASSERT_EQ(static_cast<int>(odds.methods.size()), ratings.ratingCount);
    // About 0.151 a start: a method of depth 3 has 57 starts, so chance gives it about 8.6 hits
    // and a rating of 1000 * 8.6 / (61 - 1), near 143.
    const double perStart = ChanceOfAtLeast(49, 6, 6, 2);
    int familyB = 0;
    for (int i = 0; i < ratings.ratingCount; ++i) {
        // The odds count from 0 and the rating entries from 1, in the same order.
        const MethodOdds& o = odds.methods[static_cast<std::size_t>(i)];
        SCOPED_TRACE(MethodName(o.method));
        EXPECT_EQ(o.rating, ratings.entries[i + 1].rating);
        EXPECT_EQ(o.starts, settings.predictFor - 1 - o.method.depth);
        EXPECT_EQ(RatingOf(100 * o.hits, o.method.depth, settings.predictFor), o.rating);
        EXPECT_EQ(o.chanceRating,
                  RoundHalfEven(1000 * o.chanceHits / (settings.predictFor - o.method.depth / 3.0)));
        // The least frequent numbers are six distinct ones of the range at every start.
        if (o.method.letter == 'B') {
            ++familyB;
            EXPECT_NEAR(o.chanceHits, o.starts * perStart, 1e-9);
            EXPECT_NEAR(o.pValue, BinomialTail(o.starts, perStart, o.hits), 1e-12);
        }
        EXPECT_GT(o.pValue, 0.0);
        EXPECT_LE(o.pValue, 1.0);
        // The method itself is one of those chance could rate this high.
        EXPECT_GE(o.expectedMethods, o.pValue - 1e-12);
        // Ratings fall down the list, so chance would bring at least as many methods up to this
        // rating as to the one before; the margin only absorbs rounding.
        if (i > 0) {
            EXPECT_GE(o.expectedMethods,
                      odds.methods[static_cast<std::size_t>(i) - 1].expectedMethods - 1e-12);
        }
    }
    // Makes sure the exact comparison for family B was reached at least once.
    EXPECT_GT(familyB, 0);
    // Depths 3..59 of B, C and G (their depth 2 names nothing), 2..59 of D, E, F and H, 2..37 of
    // A and 2..25 of I.
    EXPECT_EQ(odds.methodsTried, 3 * 57 + 4 * 58 + 36 + 24);
}

TEST_F(RunOddsTest, OnFairDrawingsChanceExplainsTheRatings) {
    // On fair drawings the methods rated at least as high as a given one are about as many as
    // chance alone would rate that high (methods of one family agree with each other, so the top
    // of the list strays further).
    struct Band {
        // Place in the rating list, counted from 0, so 9 is the tenth method.
        std::size_t entry;
        double below, above;
    };
    const std::size_t n = odds.methods.size();
    // If chance expects 100 methods at the middle entry's rating, more than 80 and fewer than 125
    // must have reached it. The tenth entry rests on few methods and gets the wider band.
    for (const Band b : {Band{9, 1 / 3.0, 3.0}, Band{n / 4, 0.8, 1.25}, Band{n / 2, 0.8, 1.25}}) {
        const MethodOdds& o = odds.methods[b.entry];
        // Counts by rating and not by place, so methods tied with this one are included, as is the
        // method itself.
        const auto asHigh = std::count_if(odds.methods.begin(), odds.methods.end(),
                                          [&](const MethodOdds& m) { return m.rating >= o.rating; });
        SCOPED_TRACE(testing::Message() << "entry " << b.entry + 1 << ": " << asHigh << " rated as high, "
                                        << o.expectedMethods << " expected");
        EXPECT_GT(static_cast<double>(asHigh), b.below * o.expectedMethods);
        EXPECT_LT(static_cast<double>(asHigh), b.above * o.expectedMethods);
    }
}

// The repeated 1 in the first drawing makes the game positional, and the 10 sets its range.
TEST(Odds, ShapeOfADigitGame) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("D1 1 1 2\r\nD2 3 10 4\r\nD3 5 6 7\r\n", t), LoadOutcome::Loaded);
    const GameShape s = ShapeOf(t);
    EXPECT_TRUE(s.positional);
    EXPECT_EQ(s.range, 10);
    EXPECT_EQ(s.picks, 3);
    DrawTable z;
    ASSERT_EQ(ParseResultsText("D1 0 0 2\r\nD2 3 9 4\r\nD3 5 6 7\r\n", z), LoadOutcome::Loaded);
    EXPECT_EQ(ShapeOf(z).range, 10); // 1..9 and the 0
}

} // namespace
} // namespace qv
