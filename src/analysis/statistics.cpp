#include "analysis/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace qv {
namespace {

double LogChoose(int n, int k) {
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

double BinomialPmf(int n, double p, int x) {
    if (p <= 0) return x == 0 ? 1.0 : 0.0;
    if (p >= 1) return x == n ? 1.0 : 0.0;
    return std::exp(LogChoose(n, x) + x * std::log(p) + (n - x) * std::log1p(-p));
}

// The sum of the probabilities of x = from..to, taken from the smaller end up so that the small
// terms of a far tail are not lost against the large ones.
double PmfSum(int n, double p, int from, int to) {
    double sum = 0;
    for (int x = to; x >= from; --x) sum += BinomialPmf(n, p, x);
    return std::min(1.0, sum);
}

// The chance in 0..1 at which `decreasing(chance)` falls to `level`, for a function that falls as
// the chance rises; 200 halvings are more than a double can tell apart.
template <typename F> double Bisect(F decreasing, double level) {
    double lo = 0, hi = 1;
    for (int i = 0; i < 200 && hi - lo > 1e-15; ++i) {
        const double mid = (lo + hi) / 2;
        if (decreasing(mid) > level)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

// P(a, x), the regularised lower incomplete gamma function, by its series (x < a + 1).
double GammaSeries(double a, double x) {
    double term = 1 / a, sum = term;
    for (int n = 1; n < 1000 && std::abs(term) > std::abs(sum) * 1e-17; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) = 1 - P(a, x) by its continued fraction (x >= a + 1), evaluated by Lentz's method.
double GammaFraction(double a, double x) {
    constexpr double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::abs(c) < tiny) c = tiny;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1) < 1e-16) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

double BinomialTail(int n, double p, int k) {
    if (k <= 0) return 1.0;
    if (k > n) return 0.0;
    // A tail beyond the mean is summed itself, so that a tiny p-value keeps its digits; the
    // other side is the complement of the short sum below k.
    if (k > n * p) return PmfSum(n, p, k, n);
    return std::clamp(1.0 - PmfSum(n, p, 0, k - 1), 0.0, 1.0);
}

double BinomialCdf(int n, double p, int k) {
    if (k < 0) return 0.0;
    if (k >= n) return 1.0;
    if (k < n * p) return PmfSum(n, p, 0, k);
    return std::clamp(1.0 - PmfSum(n, p, k + 1, n), 0.0, 1.0);
}

double PoissonBinomialTail(std::span<const double> p, int k) {
    if (k <= 0) return 1.0;
    if (k > static_cast<int>(p.size())) return 0.0;
    // below[x]: the chance of exactly x successes so far, for x < k; `reached` gathers k or more.
    std::vector<double> below(static_cast<std::size_t>(k), 0.0);
    below[0] = 1.0;
    double reached = 0;
    for (const double pi : p) {
        const double q = std::clamp(pi, 0.0, 1.0);
        reached += below[static_cast<std::size_t>(k - 1)] * q;
        for (int x = k - 1; x >= 1; --x)
            below[static_cast<std::size_t>(x)] =
                below[static_cast<std::size_t>(x)] * (1 - q) + below[static_cast<std::size_t>(x - 1)] * q;
        below[0] *= 1 - q;
    }
    return std::clamp(reached, 0.0, 1.0);
}

Interval ClopperPearson(int successes, int tries, double confidence) {
    Interval ci;
    if (tries <= 0) return ci;
    const int x = std::clamp(successes, 0, tries);
    const double tail = (1 - confidence) / 2;
    // Low end: P(X >= x) rises with the chance; high end: P(X <= x) falls with it.
    if (x > 0) ci.low = Bisect([&](double c) { return 1 - BinomialTail(tries, c, x); }, 1 - tail);
    if (x < tries) ci.high = Bisect([&](double c) { return BinomialCdf(tries, c, x); }, tail);
    return ci;
}

std::vector<double> HolmAdjusted(std::span<const double> pValues) {
    const std::size_t m = pValues.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
    std::vector<double> adjusted(m, 1.0);
    double floor = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const double scaled = std::min(1.0, static_cast<double>(m - i) * pValues[order[i]]);
        floor = std::max(floor, scaled);
        adjusted[order[i]] = floor;
    }
    return adjusted;
}

BinomialTable::BinomialTable(int n, double p)
    : upper_(static_cast<std::size_t>(n) + 2, 0.0), lower_(static_cast<std::size_t>(n) + 1, 0.0) {
    std::vector<double> pmf(static_cast<std::size_t>(n) + 1);
    for (int x = 0; x <= n; ++x) pmf[static_cast<std::size_t>(x)] = BinomialPmf(n, p, x);
    for (int x = n; x >= 0; --x)
        upper_[static_cast<std::size_t>(x)] =
            std::min(1.0, upper_[static_cast<std::size_t>(x) + 1] + pmf[static_cast<std::size_t>(x)]);
    double below = 0;
    for (int x = 0; x <= n; ++x)
        lower_[static_cast<std::size_t>(x)] = below = std::min(1.0, below + pmf[static_cast<std::size_t>(x)]);
    upper_.pop_back();
}

double BinomialTable::Tail(int k) const {
    if (k <= 0) return 1.0;
    if (k >= static_cast<int>(upper_.size())) return 0.0;
    return upper_[static_cast<std::size_t>(k)];
}

double BinomialTable::Cdf(int k) const {
    if (k < 0) return 0.0;
    if (k >= static_cast<int>(lower_.size())) return 1.0;
    return lower_[static_cast<std::size_t>(k)];
}

double BinomialTable::TwoSided(int k) const { return std::min(1.0, 2 * std::min(Tail(k), Cdf(k))); }

double ChiSquareTail(double x, int degreesOfFreedom) {
    if (degreesOfFreedom <= 0) return 1.0;
    if (x <= 0) return 1.0;
    const double a = degreesOfFreedom / 2.0, half = x / 2;
    if (half < a + 1) return std::clamp(1 - GammaSeries(a, half), 0.0, 1.0);
    return std::clamp(GammaFraction(a, half), 0.0, 1.0);
}

std::string PValueFigure(double p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, p < 0.0001 ? "%.1e" : "%.4f", p);
    return buf;
}

} // namespace qv
