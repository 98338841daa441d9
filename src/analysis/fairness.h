#pragma once
// Is a drawing history fair? The figures players look at (how often each number came, how long
// since each was drawn, the pairs drawn together, the odd/even and low/high splits, the sums)
// each beside what a fair drawing gives, with an exact test: binomial tails of each count,
// Pearson's chi-square against the exact distributions, Holm's adjustment over the numbers (or
// pairs) of a test and again over the families of tests, so that a fair history is told
// "something differs" at most 5 % of the time.
#include <string>
#include <vector>

namespace qv {

// The level below which an adjusted p-value names something.
constexpr double kFairnessLevel = 0.05;

// A lotto history: each drawing `picks` distinct numbers of 1..range, oldest drawing first.
struct LottoHistory {
    int range = 0;
    int picks = 0;
    std::vector<std::vector<int>> drawings;
};

// A history of positions each drawn from `values` values with repeats (a digit game), oldest
// first; each drawing lists its values as 0..values-1 in position order, written as
// firstValue..firstValue+values-1.
struct PositionalHistory {
    int values = 10;
    int firstValue = 0;
    int positions = 0;
    std::vector<std::vector<int>> drawings;
};

struct ChiSquare {
    double statistic = 0;
    int degreesOfFreedom = 0;
    double pValue = 1;
};

enum class Lean { None, Hot, Cold };

struct NumberCount {
    int number = 0;
    int count = 0;
    double pValue = 1;    // two-sided exact binomial
    double adjustedP = 1; // Holm over the numbers of the game
    Lean lean = Lean::None;
};

struct FrequencyTest {
    double chance = 0;            // q = picks / range: a number's chance in one drawing
    double expected = 0;          // N q
    double standardDeviation = 0; // sqrt(N q (1 - q))
    double pearson = 0;           // Pearson's statistic before the scaling
    ChiSquare uniformity;         // Pearson scaled by (range - 1) / (range - picks)
    std::vector<NumberCount> numbers;
};

struct NumberGap {
    int number = 0;
    int gap = 0; // drawings since it was last drawn (all of them when never drawn)
    bool neverDrawn = false;
    double pValue = 1; // (1 - q)^gap
    double adjustedP = 1;
    bool overdue = false;
};

struct GapTest {
    std::vector<NumberGap> numbers;
    int shortestOverdue = 0; // the gap a number would need to be called overdue with the others at 0
};

struct PairCount {
    int first = 0;
    int second = 0;
    int count = 0;
    double pValue = 1; // upper binomial tail
    double adjustedP = 1;
    bool frequent = false;
};

struct PairTest {
    double chance = 0;   // a given pair's chance in one drawing
    double expected = 0; // N times that
    int pairs = 0;       // C(range, 2)
    double smallestAdjusted = 1;
    std::vector<PairCount> top; // the most frequent pairs, most frequent first
};

// One bin of a histogram or of a chi-square test: the values from..to.
struct CountBin {
    int from = 0;
    int to = 0;
    int observed = 0;
    double expected = 0;
};

// The bins of a chi-square test, made from single-value bins by merging each tail (and any bin
// between) until every expected count is at least 5, and the test over them.
struct BinnedTest {
    std::vector<CountBin> bins;
    ChiSquare test; // no test (pValue 1, 0 degrees) when fewer than two bins remain
};

// How many of each drawing's numbers are odd (or low), beside the hypergeometric law.
struct SplitTest {
    int marked = 0;              // odd numbers, or low ones, in 1..range
    int lowTop = 0;              // low is 1..lowTop (low/high only)
    std::vector<int> observed;   // drawings with k marked numbers, k = 0..picks
    std::vector<double> chances; // the fair chance of k
    BinnedTest binned;
};

struct SumTest {
    int smallest = 0;            // the least sum a drawing can have
    std::vector<double> chances; // the exact chance of each sum from `smallest`
    double mean = 0;             // the observed mean
    double fairMean = 0;
    double standardError = 0; // of the mean of N fair drawings
    int width = 1;            // of a histogram bar
    std::vector<CountBin> histogram;
    BinnedTest binned;
};

// One family of tests and where it stands in the verdict.
struct FamilyVerdict {
    std::string name;
    double pValue = 1;    // its smallest adjusted p-value, or its overall test
    double adjustedP = 1; // Holm over the families
    bool differs = false;
};

struct Verdict {
    std::vector<FamilyVerdict> families;
    double smallestAdjusted = 1;
    bool differs = false;
    std::string sentence;
};

struct LottoFairness {
    int drawings = 0;
    int range = 0;
    int picks = 0;
    FrequencyTest frequencies;
    GapTest gaps;
    PairTest pairs;
    SplitTest oddEven;
    SplitTest lowHigh;
    SumTest sums;
    Verdict verdict;
};

struct PositionFrequency {
    std::vector<int> counts; // by value
    ChiSquare test;
};

// Drawings that show exactly one pair of equal values (the rest all different), or all equal.
struct PatternCount {
    std::string name;
    int count = 0;
    double chance = 0; // in one fair drawing
    double expected = 0;
    double pValue = 1; // two-sided exact binomial
};

struct PositionalFairness {
    int drawings = 0;
    int values = 0;
    int firstValue = 0;
    int positions = 0;
    double expectedPerPosition = 0;
    std::vector<PositionFrequency> byPosition;
    std::vector<double> positionAdjusted; // Holm over the positions
    PositionFrequency overall;
    std::vector<PatternCount> patterns;
    Verdict verdict;
};

// At most this many of the most frequent pairs are listed.
constexpr int kPairsListed = 10;

LottoFairness TestLotto(const LottoHistory& history);
PositionalFairness TestPositional(const PositionalHistory& history);

// The exact chances of the sums of `picks` distinct numbers of 1..range, from the smallest sum
// picks (picks + 1) / 2 up, counted by dynamic programming over the numbers.
std::vector<double> SumChances(int range, int picks);

// Neighbouring bins, in order, merged from the low end until every expected count is at least 5
// (what is left at the high end joins the last bin), and Pearson's test over them.
BinnedTest MergedChiSquare(const std::vector<CountBin>& bins);

// Holm over the families' p-values, and the sentence that says what (if anything) differs.
Verdict JudgeFamilies(std::vector<FamilyVerdict> families, int drawings);

} // namespace qv
