#include "analysis/families.h"

#include "analysis/round.h"
#include "analysis/zero_based.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

constexpr int kMaxNumber = WindowCounts::kMaxNumber;

// Entries from..to become 0: what a family leaves past the wanted numbers is never a number.
void ClearEntries(MethodOutput& out, int from, int to) {
    for (int e = std::max(from, 1); e <= std::min(to, MethodOutput::kEntries); ++e) out.entries[e] = 0;
}

// Block 0 from the start drawing, then block k from the start k drawings earlier, for k = 1..3
// while the start in use is above 1 and more numbers are wanted than the blocks so far hold.
// value(pick, blockStart) gives an entry; entries N+1..30 are cleared afterwards.
template <typename Value>
void BlocksBackFromStart(const MethodInput& in, int start, MethodOutput& out, Value&& value) {
    for (int p = 1; p <= in.picks; ++p) SetEntry(out, p, value(p, start));
    for (int k = 1; k <= 3 && start - (k - 1) > 1 && in.wanted > k * in.picks; ++k)
        for (int p = 1; p <= in.picks; ++p) SetEntry(out, k * in.picks + p, value(p, start - k));
    ClearEntries(out, in.wanted + 1, 30);
}

// x to the n-th power (n >= 1) by repeated squaring.
double Power(double x, int n) {
    double result = 1.0;
    for (double base = x; n > 0; n >>= 1, base *= base)
        if (n & 1) result *= base;
    return result;
}

} // namespace

MethodInput::MethodInput(const DrawTable& d, int numbersPerMethod)
    : draws(d), picks(std::clamp(d.picksPerDraw, 0, DrawTable::kPicks)),
      largest(std::clamp(d.largestNumber, 0, kMaxNumber)),
      wanted(std::clamp(numbersPerMethod, 0, MethodOutput::kEntries)) {}

void AveragesWithNeighbours(const MethodInput& in, int depth, const WindowSums& sums, MethodOutput& out) {
    const int P = in.picks;
    for (int p = 1; p <= P; ++p) {
        const double x = static_cast<double>(sums.sum(p)) / depth;
        const long nearest = Round(x), f = Trunc(x);
        SetEntry(out, p, nearest);
        if (in.wanted > P) {
            // The four whole numbers nearest the average, nearest first.
            const bool roundedDown = nearest == f;
            SetEntry(out, P + p, roundedDown ? f + 1 : f);
            SetEntry(out, 2 * P + p, roundedDown ? f - 1 : f + 2);
            SetEntry(out, 3 * P + p, roundedDown ? f + 2 : f - 1);
        }
    }
    ClearEntries(out, in.wanted + 1, MethodOutput::kEntries);
}

void OverdueNumbers(const MethodInput& in, int start, int depth, MethodOutput& out) {
    // last(n) as a key: 0 when n stays away from the window, else its last slot - start + 1,
    // at most the depth (31..37).
    constexpr int kMaxKeys = 38;
    ZeroBased<int, kMaxNumber + 1> key{};
    for (int i = 1; i <= std::min(depth, kMaxKeys - 1); ++i)
        for (int p = 1; p <= in.picks; ++p) {
            const int n = in.at(p, start + i - 1);
            if (n >= 1 && n <= in.largest) key[n] = i;
        }
    // A counting sort by key keeps equal keys in increasing order of the number.
    ZeroBased<int, kMaxKeys + 1> next{};
    for (int n = 1; n <= in.largest; ++n) ++next[key[n] + 1];
    next[0] = 1;
    for (int k = 1; k <= kMaxKeys; ++k) next[k] += next[k - 1];
    ZeroBased<int, kMaxNumber + 1> rank{};
    for (int n = 1; n <= in.largest; ++n) rank[next[key[n]]++] = n;
    // Ranks past the last number are no number.
    for (int j = 1; j <= in.wanted; ++j) {
        const int r = depth - 31 + j;
        SetEntry(out, j, r >= 1 && r <= in.largest ? rank[r] : 0);
    }
}

void StartDrawingCopy(const MethodInput& in, int start, MethodOutput& out) {
    const int adjacent = start == 1 ? 2 : start - 1;
    for (int p = 1; p <= in.picks; ++p) {
        SetEntry(out, p, in.at(p, start));
        if (in.wanted > in.picks) SetEntry(out, in.picks + p, in.at(p, adjacent));
    }
}

void LeastFrequent(const MethodInput& in, const WindowCounts& counts, bool largerFirst, MethodOutput& out) {
    if (in.wanted <= 0) return;
    // With more numbers wanted than the range holds the rest stay 0.
    int j = 0;
    counts.ByRisingCount(largerFirst, [&](int n) {
        SetEntry(out, ++j, n);
        return j < in.wanted;
    });
}

void StartDrawingRepeats(const MethodInput& in, int start, MethodOutput& out) {
    BlocksBackFromStart(in, start, out, [&](int p, int from) { return in.at(p, from); });
}

void GeometricEnds(const MethodInput& in, int start, int depth, MethodOutput& out) {
    BlocksBackFromStart(in, start, out, [&](int p, int from) {
        return Round(std::sqrt(static_cast<double>(in.at(p, from)) * in.at(p, from + depth - 1)));
    });
}

void WalkingDifferences(const MethodInput& in, int start, int depth, MethodOutput& out) {
    const int P = in.picks;
    int c = start;
    auto entry = [&](int p) {
        return ReflectIntoRange(std::labs(2L * in.at(p, c + depth - 1) - in.at(p, c)), in.largest);
    };
    // Near the first drawing the walk of block 0 bounces between slots 1 and 2.
    for (int p = 1; p <= P; ++p) {
        c = c > 1 ? c - 1 : c + 1;
        SetEntry(out, p, entry(p));
    }
    // Inside a later block the walk goes on back unchecked; slots before the first read as 0.
    for (int k = 1; k <= 3 && c > 1 && in.wanted > k * P; ++k)
        for (int p = 1; p <= P; ++p) {
            --c;
            SetEntry(out, k * P + p, entry(p));
        }
    ClearEntries(out, in.wanted + 1, 30);
}

void MostFrequent(const MethodInput& in, const WindowCounts& counts, MethodOutput& out) {
    int j = 0;
    long last = 0;
    if (in.wanted > 0)
        counts.ByFallingCount([&](int n) {
            SetEntry(out, ++j, n);
            last = n;
            return j < in.wanted;
        });
    while (j < in.wanted) SetEntry(out, ++j, last);
}

void Trends(const MethodInput& in, int start, int depth, MethodOutput& out) {
    BlocksBackFromStart(in, start, out, [&](int p, int from) {
        const long first = in.at(p, from), last = in.at(p, from + depth - 1), second = in.at(p, from + 1);
        return ReflectIntoRange(std::labs(second + last - first), in.largest);
    });
}

void GeometricMeans(const MethodInput& in, int start, int depth, MethodOutput& out) {
    const int P = in.picks, L = in.largest;
    for (int p = 1; p <= P; ++p) {
        double product = 1.0;
        for (int slot = start; slot < start + depth; ++slot) product *= in.at(p, slot);
        const long root = IntegerRoot(depth, product, L);
        SetEntry(out, p, root);
        if (in.wanted > P && root < L) SetEntry(out, P + p, root + 1);
        if (in.wanted > 2 * P) SetEntry(out, 2 * P + p, root - 1);
        if (in.wanted > 3 * P && root < L - 1) SetEntry(out, 3 * P + p, root + 2);
    }
    ClearEntries(out, in.wanted + 1, 30);
}

long ReflectIntoRange(long v, int largest) {
    if (v == 0) return 1;
    if (v > largest) return 2L * largest - v;
    return v;
}

long IntegerRoot(int n, double g, int largest) {
    double lo = 1.0, hi = largest;
    for (int round = 0; round < kMaxRootHalvings; ++round) {
        const double mid = lo + (hi - lo) / 2;
        const double pw = n < 2 ? mid : Power(mid, n);
        // Which bound moves is as good as random, so it is chosen without a branch.
        const bool above = pw > g;
        hi = above ? mid : hi;
        lo = above ? lo : mid;
        if (Round(lo) == Round(hi)) break;
    }
    return Round(hi);
}

} // namespace qv
