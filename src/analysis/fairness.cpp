/*
 * Turns a drawing history into one p-value per family of tests and then into a single verdict.
 * TestLotto and TestPositional hand the same history to helpers that count what came up, set the
 * counts beside the exact chances of a fair drawing and return their own result; the helpers share
 * no state, so only the verdict has to come last. Holm's adjustment is applied twice: inside a
 * family over its numbers, pairs, positions or patterns, and in JudgeFamilies over the families.
 * Drawn values index the count tables directly, so a history has to keep to its own range and
 * picks.
 */
#include "analysis/fairness.h"

#include "analysis/odds.h"
#include "analysis/statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv {
namespace {

// Expected counts below this are merged with their neighbours before a chi-square test.
constexpr double kSmallestExpected = 5;
// About this many bars in a histogram of sums.
constexpr int kSumBars = 20;

// Casts an index for the vectors without checking it: a negative int would wrap to a huge one, so
// callers subtract their lower bound first.
std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Every cell shares one expected count, which is a divisor and has to be above 0. One degree of
// freedom is lost because the cells add up to a fixed total.
ChiSquare Pearson(const std::vector<int>& observed, double expected) {
    ChiSquare c;
    for (const int o : observed) c.statistic += (o - expected) * (o - expected) / expected;
    c.degreesOfFreedom = static_cast<int>(observed.size()) - 1;
    c.pValue = ChiSquareTail(c.statistic, c.degreesOfFreedom);
    return c;
}

// An empty list gives 1, the p-value of no evidence, so a family with nothing to test cannot count
// against the history.
double Smallest(const std::vector<double>& v) {
    return v.empty() ? 1.0 : *std::min_element(v.begin(), v.end());
}

// Tests all counts together and each number on its own. For 6 of 49 over 100 drawings the chance
// is 6/49 = 0.122, the expected count 12.24 and the standard deviation 3.28; the Pearson statistic
// is scaled by 48/43.
FrequencyTest Frequencies(const LottoHistory& h) {
    const int n = static_cast<int>(h.drawings.size());
    FrequencyTest f;
    f.chance = static_cast<double>(h.picks) / h.range;
    f.expected = n * f.chance;
    f.standardDeviation = std::sqrt(n * f.chance * (1 - f.chance));
    std::vector<int> counts(At(h.range), 0);
    for (const auto& d : h.drawings)
        for (const int x : d) ++counts[At(x - 1)];
    // The counts of one drawing are tied together (they sum to the picks), which shrinks Pearson's
    // statistic by (range - picks) / (range - 1) against the chi-square law; scaled back here.
    f.pearson = Pearson(counts, f.expected).statistic;
    // A game that draws every number has nothing to test.
    f.uniformity.statistic = h.range > h.picks ? f.pearson * (h.range - 1) / (h.range - h.picks) : 0;
    f.uniformity.degreesOfFreedom = h.range - 1;
    f.uniformity.pValue = ChiSquareTail(f.uniformity.statistic, f.uniformity.degreesOfFreedom);
    // One table serves all numbers, because their counts follow the same binomial law.
    const BinomialTable law(n, f.chance);
    std::vector<double> p;
    for (const int c : counts) p.push_back(law.TwoSided(c));
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (int i = 0; i < h.range; ++i) {
        NumberCount c{i + 1, counts[At(i)], p[At(i)], adjusted[At(i)], Lean::None};
        // The adjusted p-value decides whether a number leans at all; the expected count then only
        // tells the side.
        if (c.adjustedP < kFairnessLevel) c.lean = c.count > f.expected ? Lean::Hot : Lean::Cold;
        f.numbers.push_back(c);
    }
    return f;
}

// Scans from oldest to newest, so the last write for a number is its latest drawing. For 6 of 49,
// shortestOverdue is floor(52.7) + 1 = 53, the first gap whose p-value times 49 falls below 0.05.
// When every number is drawn each time (q = 1) it stays 0, as the logarithm would be infinite.
GapTest Gaps(const LottoHistory& h) {
    const int n = static_cast<int>(h.drawings.size());
    const double q = static_cast<double>(h.picks) / h.range;
    std::vector<int> last(At(h.range), -1);
    for (int i = 0; i < n; ++i)
        for (const int x : h.drawings[At(i)]) last[At(x - 1)] = i;
    GapTest g;
    std::vector<double> p;
    for (int x = 1; x <= h.range; ++x) {
        NumberGap gap;
        gap.number = x;
        gap.neverDrawn = last[At(x - 1)] < 0;
        // The starting value -1 makes a number never drawn come out at n - 1 + 1 = n; one in the
        // newest drawing gets 0.
        gap.gap = n - 1 - last[At(x - 1)];
        // The chance that a given number misses that many drawings in a row: a gap of 10 in 6 of
        // 49 gives (43/49)^10, about 0.27. A gap of 0 gives 1.
        gap.pValue = std::pow(1 - q, gap.gap);
        p.push_back(gap.pValue);
        g.numbers.push_back(gap);
    }
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t i = 0; i < g.numbers.size(); ++i) {
        g.numbers[i].adjustedP = adjusted[i];
        g.numbers[i].overdue = adjusted[i] < kFairnessLevel;
    }
    // Holm's first step multiplies the smallest p-value by the count of numbers.
    if (q < 1)
        g.shortestOverdue =
            static_cast<int>(std::floor(std::log(kFairnessLevel / h.range) / std::log1p(-q))) + 1;
    return g;
}

PairTest Pairs(const LottoHistory& h) {
    const int n = static_cast<int>(h.drawings.size());
    const int l = h.range;
    std::vector<int> together(At(l * l), 0);
    for (const auto& d : h.drawings)
        for (std::size_t i = 0; i < d.size(); ++i)
            for (std::size_t j = i + 1; j < d.size(); ++j) {
                // The smaller number goes first, so a pair lands in the same cell whatever order
                // the drawing lists it in.
                const int a = std::min(d[i], d[j]), b = std::max(d[i], d[j]);
                // Row a - 1, column b - 1 of a square table: in a range of 49 the pair 3 and 7 is
                // cell 2 * 49 + 6 = 104. Cells on and below the diagonal stay 0.
                ++together[At((a - 1) * l + b - 1)];
            }
    PairTest t;
    // For 6 of 49 this is 30/2352, about 0.0128, for each of the 1176 pairs.
    t.chance = static_cast<double>(h.picks) * (h.picks - 1) / (static_cast<double>(l) * (l - 1));
    t.expected = n * t.chance;
    t.pairs = l * (l - 1) / 2;
    const BinomialTable law(n, t.chance);
    std::vector<PairCount> all;
    std::vector<double> p;
    for (int a = 1; a <= l; ++a)
        for (int b = a + 1; b <= l; ++b) {
            const int c = together[At((a - 1) * l + b - 1)];
            // Pairs that never came are entered too, since Holm has to adjust for every pair
            // tested. The 1 and false hold the place until the adjusted values are known.
            all.push_back({a, b, c, law.Tail(c), 1, false});
            p.push_back(all.back().pValue);
        }
    const std::vector<double> adjusted = HolmAdjusted(p);
    // Matches the two lists by index, so it has to run before the sort below reorders the pairs.
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].adjustedP = adjusted[i];
        all[i].frequent = adjusted[i] < kFairnessLevel;
    }
    t.smallestAdjusted = Smallest(adjusted);
    const std::size_t listed = std::min(all.size(), At(kPairsListed));
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(listed), all.end(),
                      [](const PairCount& x, const PairCount& y) {
                          // Equal counts fall back on the numbers of the pair, which gives one
                          // fixed order, whereas partial_sort promises none for ties.
                          if (x.count != y.count) return x.count > y.count;
                          return x.first != y.first ? x.first < y.first : x.second < y.second;
                      });
    t.top.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(listed));
    return t;
}

// The drawings by how many of their numbers `isMarked`, beside the hypergeometric law.
template <class Marked> SplitTest Split(const LottoHistory& h, int marked, Marked isMarked) {
    const int n = static_cast<int>(h.drawings.size());
    SplitTest s;
    s.marked = marked;
    s.observed.assign(At(h.picks + 1), 0);
    for (const auto& d : h.drawings)
        ++s.observed[At(static_cast<int>(std::count_if(d.begin(), d.end(), isMarked)))];
    std::vector<CountBin> bins;
    for (int k = 0; k <= h.picks; ++k) {
        // A count that cannot occur may have a chance of 0; the merging below joins such a bin to
        // its neighbours before anything is divided by it.
        s.chances.push_back(ChanceOfExactly(h.range, h.picks, marked, k));
        bins.push_back({k, k, s.observed[At(k)], n * s.chances.back()});
    }
    s.binned = MergedChiSquare(bins);
    return s;
}

// Sums are indexed from the smallest possible one. For 6 of 49 they run from 21 to 279, a span of
// 259, with a fair mean of 150 and a variance of 1075 for one drawing.
SumTest Sums(const LottoHistory& h) {
    const int n = static_cast<int>(h.drawings.size());
    SumTest s;
    s.chances = SumChances(h.range, h.picks);
    s.smallest = h.picks * (h.picks + 1) / 2;
    const int span = static_cast<int>(s.chances.size());
    std::vector<int> observed(At(span), 0);
    double total = 0;
    for (const auto& d : h.drawings) {
        const int sum = std::accumulate(d.begin(), d.end(), 0);
        total += sum;
        ++observed[At(sum - s.smallest)];
    }
    s.mean = n > 0 ? total / n : 0;
    s.fairMean = h.picks * (h.range + 1) / 2.0;
    // The variance of a sum of picks drawn without replacement from 1..range.
    const double variance = h.picks * (h.range - h.picks) * (h.range + 1.0) / 12;
    s.standardError = n > 0 ? std::sqrt(variance / n) : 0;
    // Rounds up, so there are never more than kSumBars bars: a span of 259 gives (259 + 19) / 20 =
    // 13 sums a bar.
    s.width = std::max(1, (span + kSumBars - 1) / kSumBars);
    for (int from = 0; from < span; from += s.width) {
        // The last bar is cut at the largest sum: with 259 sums in bars of 13 it starts at offset
        // 247 and holds 12.
        CountBin bin{s.smallest + from, s.smallest + std::min(span, from + s.width) - 1, 0, 0};
        for (int v = from; v < from + s.width && v < span; ++v) {
            bin.observed += observed[At(v)];
            bin.expected += n * s.chances[At(v)];
        }
        s.histogram.push_back(bin);
    }
    // The test starts from the bars rather than single sums, so a change of kSumBars also changes
    // this p-value.
    s.binned = MergedChiSquare(s.histogram);
    return s;
}

// Puts commas between the names and "and" before the last; a single name gets neither.
std::string JoinedNames(const std::vector<const FamilyVerdict*>& named) {
    std::string text;
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i > 0) text += i + 1 == named.size() ? " and " : ", ";
        text += "the " + named[i]->name + " (p = " + PValueFigure(named[i]->adjustedP) + ")";
    }
    return text;
}

// A negative position pools the values of all positions; otherwise only that one is counted.
std::vector<int> PositionCounts(const PositionalHistory& h, int position) {
    std::vector<int> counts(At(h.values), 0);
    for (const auto& d : h.drawings)
        if (position < 0)
            for (const int v : d) ++counts[At(v)];
        else
            ++counts[At(d[At(position)])];
    return counts;
}

// Exactly one pair of equal values with the rest all different, and all values equal.
std::vector<PatternCount> Patterns(const PositionalHistory& h) {
    // With 3 digits, one pair has the chance 3 * 10 * 9 / 1000 = 0.27 and all alike 10 / 1000 =
    // 0.01. With 2 positions a pair is already all alike, so only that pattern is listed; with
    // fewer there is nothing to repeat.
    const int k = h.positions, v = h.values, n = static_cast<int>(h.drawings.size());
    std::vector<PatternCount> patterns;
    if (k < 2) return patterns;
    const double all = std::pow(static_cast<double>(v), k);
    double onePair = k * (k - 1) / 2.0;
    for (int i = 0; i < k - 1; ++i) onePair *= v - i;
    if (k >= 3) patterns.push_back({"exactly two alike", 0, onePair / all, 0, 1});
    patterns.push_back({"all alike", 0, v / all, 0, 1});
    for (const auto& d : h.drawings) {
        // Sorts a copy, because std::unique only drops equal neighbours.
        std::vector<int> sorted = d;
        std::sort(sorted.begin(), sorted.end());
        const int distinct = static_cast<int>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
        // One pair and the rest different leaves k - 1 distinct values, all alike leaves 1. The
        // rule is chosen by the pattern's name, so that text has to stay the same here and where
        // the pattern is added.
        for (PatternCount& p : patterns)
            if (distinct == (p.name == "all alike" ? 1 : k - 1)) ++p.count;
    }
    for (PatternCount& p : patterns) {
        p.expected = n * p.chance;
        p.pValue = BinomialTable(n, p.chance).TwoSided(p.count);
    }
    return patterns;
}

} // namespace

std::vector<double> SumChances(int range, int picks) {
    const int top = picks * range;
    // ways[j][s]: the sets of j numbers of those seen so far with sum s.
    std::vector<std::vector<double>> ways(At(picks + 1), std::vector<double>(At(top + 1), 0.0));
    ways[0][0] = 1;
    // Adds x to the sets found so far. j runs downwards so that ways[j - 1] still holds only sets
    // without x; upwards, x could enter a set twice. For 2 of 1..4 the sums 3 to 7 end with 1, 1,
    // 2, 1 and 1 sets, chances of 1/6, 1/6, 1/3, 1/6 and 1/6.
    for (int x = 1; x <= range; ++x)
        for (int j = std::min(picks, x); j >= 1; --j)
            for (int s = top; s >= x; --s) ways[At(j)][At(s)] += ways[At(j - 1)][At(s - x)];
    const int smallest = picks * (picks + 1) / 2;
    const int largest = picks * (2 * range - picks + 1) / 2;
    const double sets = std::accumulate(ways[At(picks)].begin(), ways[At(picks)].end(), 0.0);
    std::vector<double> chances;
    for (int s = smallest; s <= largest; ++s) chances.push_back(ways[At(picks)][At(s)] / sets);
    return chances;
}

// Expected counts of 2, 4, 7 and 1 become bins of 6 and 8: 2 and 4 close together, 7 closes alone,
// and the 1 left over joins it.
BinnedTest MergedChiSquare(const std::vector<CountBin>& bins) {
    BinnedTest t;
    CountBin open;
    bool opened = false;
    for (const CountBin& b : bins) {
        if (!opened) open = {b.from, b.to, 0, 0};
        opened = true;
        open.to = b.to;
        open.observed += b.observed;
        open.expected += b.expected;
        if (open.expected >= kSmallestExpected) {
            t.bins.push_back(open);
            opened = false;
        }
    }
    if (opened && !t.bins.empty()) {
        t.bins.back().to = open.to;
        t.bins.back().observed += open.observed;
        t.bins.back().expected += open.expected;
    } else if (opened) {
        // No bin ever reached the minimum, so everything stays in one bin and no test follows.
        t.bins.push_back(open);
    }
    // A single bin leaves no degree of freedom; the test keeps its defaults, with a p-value of 1.
    if (t.bins.size() < 2) return t;
    for (const CountBin& b : t.bins)
        t.test.statistic += (b.observed - b.expected) * (b.observed - b.expected) / b.expected;
    t.test.degreesOfFreedom = static_cast<int>(t.bins.size()) - 1;
    t.test.pValue = ChiSquareTail(t.test.statistic, t.test.degreesOfFreedom);
    return t;
}

Verdict JudgeFamilies(std::vector<FamilyVerdict> families, int drawings) {
    Verdict v;
    std::vector<double> p;
    for (const FamilyVerdict& f : families) p.push_back(f.pValue);
    const std::vector<double> adjusted = HolmAdjusted(p);
    std::vector<const FamilyVerdict*> named;
    for (std::size_t i = 0; i < families.size(); ++i) {
        families[i].adjustedP = adjusted[i];
        families[i].differs = adjusted[i] < kFairnessLevel;
    }
    // The list moves to its final place before pointers into it are collected; they are used only
    // for the sentence, before the verdict is returned.
    v.families = std::move(families);
    for (const FamilyVerdict& f : v.families)
        if (f.differs) named.push_back(&f);
    v.smallestAdjusted = Smallest(adjusted);
    v.differs = !named.empty();
    const std::string count = std::to_string(drawings);
    const std::string these = drawings == 1 ? "this one drawing" : "these " + count + " drawings";
    const std::string over =
        std::to_string(v.families.size()) + " famil" + (v.families.size() == 1 ? "y" : "ies");
    if (v.differs)
        v.sentence = (drawings == 1 ? "This one drawing differs" : "These " + count + " drawings differ") +
                     " from a fair drawing more than chance explains in " + JoinedNames(named) +
                     ", adjusted for the " + over + " of tests.";
    else
        v.sentence = "Nothing in " + these +
                     " differs from a fair drawing more than chance explains (the "
                     "smallest p-value, adjusted for the " +
                     over + " of tests, is " + PValueFigure(v.smallestAdjusted) + ").";
    return v;
}

LottoFairness TestLotto(const LottoHistory& h) {
    LottoFairness f;
    f.drawings = static_cast<int>(h.drawings.size());
    f.range = h.range;
    f.picks = h.picks;
    f.frequencies = Frequencies(h);
    f.gaps = Gaps(h);
    f.pairs = Pairs(h);
    // The odd numbers are rounded up and the low ones down: 1..49 has 25 odd numbers, but its low
    // half is 1..24.
    f.oddEven = Split(h, (h.range + 1) / 2, [](int x) { return x % 2 == 1; });
    const int lowTop = h.range / 2;
    f.lowHigh = Split(h, lowTop, [lowTop](int x) { return x <= lowTop; });
    f.lowHigh.lowTop = lowTop;
    f.sums = Sums(h);
    std::vector<double> numbers;
    for (const NumberCount& c : f.frequencies.numbers) numbers.push_back(c.adjustedP);
    std::vector<double> gaps;
    for (const NumberGap& g : f.gaps.numbers) gaps.push_back(g.adjustedP);
    // The frequencies answer two questions, the uniformity of all and the lean of each number:
    // the smaller of their p-values is doubled (Bonferroni over the two), so that asking both
    // does not raise the family's false alarms above the level.
    const double frequency = std::min(1.0, 2 * std::min(f.frequencies.uniformity.pValue, Smallest(numbers)));
    // Each family enters with one p-value already adjusted for its own tests. The names are
    // printed after "the" in the sentence, in this order.
    f.verdict = JudgeFamilies({{"frequencies", frequency},
                               {"gaps", Smallest(gaps)},
                               {"pairs", f.pairs.smallestAdjusted},
                               {"odd/even split", f.oddEven.binned.test.pValue},
                               {"low/high split", f.lowHigh.binned.test.pValue},
                               {"sums", f.sums.binned.test.pValue}},
                              f.drawings);
    return f;
}

// Values may repeat between positions, so Pearson's statistic needs no scaling here. In 1000
// drawings of 3 digits each value is expected 100 times per position and 300 times overall.
PositionalFairness TestPositional(const PositionalHistory& h) {
    PositionalFairness f;
    f.drawings = static_cast<int>(h.drawings.size());
    f.values = h.values;
    f.firstValue = h.firstValue;
    f.positions = h.positions;
    f.expectedPerPosition = static_cast<double>(f.drawings) / h.values;
    std::vector<double> p;
    for (int i = 0; i < h.positions; ++i) {
        PositionFrequency pos{PositionCounts(h, i), {}};
        pos.test = Pearson(pos.counts, f.expectedPerPosition);
        p.push_back(pos.test.pValue);
        f.byPosition.push_back(std::move(pos));
    }
    f.positionAdjusted = HolmAdjusted(p);
    f.overall.counts = PositionCounts(h, -1);
    f.overall.test = Pearson(f.overall.counts, f.expectedPerPosition * h.positions);
    f.patterns = Patterns(h);
    std::vector<double> patterns;
    for (const PatternCount& c : f.patterns) patterns.push_back(c.pValue);
    const std::string what = h.values == 10 && h.firstValue == 0 ? "digits" : "values";
    std::vector<FamilyVerdict> families{{what + " by position", Smallest(f.positionAdjusted)},
                                        {what + " overall", f.overall.test.pValue}};
    // Without patterns the family is left out, so the verdict adjusts for two families instead of
    // three.
    if (!patterns.empty()) families.push_back({"repeated " + what, Smallest(HolmAdjusted(patterns))});
    f.verdict = JudgeFamilies(std::move(families), f.drawings);
    return f;
}

} // namespace qv
