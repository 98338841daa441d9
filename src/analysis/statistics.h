#pragma once
// Exact tests for the question "does this do better than chance?": binomial and Poisson-binomial
// tails, the Clopper-Pearson interval of a share, and Holm's adjustment for comparing several
// strategies at once. Everything is exact up to double rounding; nothing is approximated by a
// normal distribution, since the shares in question are a few percent of a few hundred tries.
#include <span>
#include <string>
#include <vector>

namespace qv {

// P(X >= k) for X binomial with n tries and chance p per try.
double BinomialTail(int n, double p, int k);

// P(X <= k) for the same X.
double BinomialCdf(int n, double p, int k);

// P(X >= k) for X the number of successes of independent tries with the chances `p`
// (the tries need not have the same chance).
double PoissonBinomialTail(std::span<const double> p, int k);

struct Interval {
    double low = 0;
    double high = 1;
};

// The exact (Clopper-Pearson) interval for a share of `successes` out of `tries`, at the given
// confidence (0.95 for a 95 % interval). Its ends are the chances at which `successes` or more,
// respectively `successes` or fewer, have probability (1 - confidence) / 2; each is found by
// bisection on the binomial distribution. No tries gives the whole range 0..1.
Interval ClopperPearson(int successes, int tries, double confidence = 0.95);

// Holm's step-down adjustment of one-sided p-values for the number of strategies compared: the
// i-th smallest p-value is multiplied by (m - i + 1), made no smaller than the one before and
// capped at 1. It controls the chance of any false "beats chance" at the chosen level as
// Bonferroni does, and never rejects less. Returned in the order given.
std::vector<double> HolmAdjusted(std::span<const double> pValues);

// The whole binomial law of `n` tries with chance `p` each, tabled once, for the many counts
// of one law (every number of a game, every pair): each tail is summed from its own far end.
class BinomialTable {
public:
    BinomialTable(int n, double p);
    double Tail(int k) const; // P(X >= k)
    double Cdf(int k) const;  // P(X <= k)
    // The two-sided p-value of a count: twice its smaller tail, at most 1.
    double TwoSided(int k) const;

private:
    std::vector<double> upper_; // upper_[k] = P(X >= k), k = 0..n
    std::vector<double> lower_; // lower_[k] = P(X <= k)
};

// P(X >= x) for X chi-square with `degreesOfFreedom`: the regularised upper incomplete gamma
// function, by its series below the mean and its continued fraction above.
double ChiSquareTail(double x, int degreesOfFreedom);

// A p-value as the reports print it: four decimals, or two figures when smaller than 0.0001.
std::string PValueFigure(double p);

} // namespace qv
