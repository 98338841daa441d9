#include "analysis/statistics.h"

#include <algorithm>
#include <cmath>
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

} // namespace qv
