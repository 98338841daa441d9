#include "wheeling/wheel_lower_bound.h"

#include "platform/bits.h"
#include "wheeling/wheel_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace qv {

namespace {

constexpr std::string_view kSphereBound = "sphere bound";
constexpr std::string_view kExhaustedBound = "sphere bound raised: no smaller wheel exists";
constexpr std::string_view kFullWheelBound = "full wheel";
constexpr std::string_view kCoveringBound = "recursive covering bound: every set of g numbers on a ticket";
constexpr std::string_view kSetsBound = "recursive bound on the sets of g numbers the tickets hold";
constexpr std::string_view kSetsByPairsBound = "the same, raised by counting the sets that miss each pair";
constexpr std::string_view kNumbersBound = "the same, counted for the tickets without each number";
constexpr std::string_view kPairsBound = "Turan's bound on the pairs the tickets hold";

int Ceil(std::uint64_t a, std::uint64_t b) { return static_cast<int>((a + b - 1) / b); }

// C(n, p, g) >= ceil(n / p C(n-1, p-1, g-1)), and one ticket when nothing is to be covered.
std::uint64_t CoveringBound(int n, int p, int g) {
    if (g <= 0) return 1;
    const std::uint64_t below = CoveringBound(n - 1, p - 1, g - 1);
    return (static_cast<std::uint64_t>(n) * below + static_cast<std::uint64_t>(p) - 1) /
           static_cast<std::uint64_t>(p);
}

// Whether b g-sets of k numbers, every m-set meeting one, can be spread as counting by numbers
// and by pairs of numbers demands. Of a family F of such sets, let a(x) be the sets without x
// and a(x, y) those without x and y. Those without x are what the m-sets without x meet, so
// a(x) >= T(k - 1), the bound for one number fewer, and likewise a(x, y) >= T(k - 2); each set
// misses k - g numbers, so the a(x) add up to b (k - g), and each set without x misses k - 1 - g
// of the others, so the a(x, y) over y add up to a(x) (k - 1 - g). The excesses a(x, y) - T(k - 2)
// are then the edge counts of a multigraph on the k numbers whose degree at x is
// D + e(x) (k - 1 - g), with D = T(k - 1) (k - 1 - g) - (k - 1) T(k - 2) and e(x) = a(x) - T(k - 1)
// adding up to E = b (k - g) - k T(k - 1). Such a multigraph exists only when no degree is above
// half their sum (the sum, b (k - g) (k - 1 - g) - k (k - 1) T(k - 2), is always even); the e(x)
// spread evenly give the smallest largest degree, and the sum does not depend on the spread.
bool SpreadAddsUp(std::uint64_t b, int k, int g, std::uint64_t fewer, std::uint64_t twoFewer) {
    const auto kk = static_cast<std::uint64_t>(k);
    const auto left = static_cast<std::uint64_t>(k - 1 - g);
    const std::uint64_t E = b * (kk - static_cast<std::uint64_t>(g)) - kk * fewer;
    const std::uint64_t D = fewer * left - (kk - 1) * twoFewer;
    const std::uint64_t sum = kk * D + E * left;
    const std::uint64_t largest = D + (E + kk - 1) / kk * left;
    return 2 * largest <= sum;
}

// The fewest g-sets of n numbers that every m-set contains one of, from below: a number at a
// time, T(k) >= ceil(k T(k - 1) / (k - g)) (each set misses k - g numbers, and the sets missing
// one number are a family for the others), with T(m) = 1 and none for fewer than m numbers; and
// with `byPairs` raised further, for each k, while the spread by pairs cannot add up.
std::uint64_t SetsEveryConditionMeets(int n, int g, int m, bool byPairs) {
    std::uint64_t twoFewer = 0, fewer = 1; // T(m - 1) = 0, T(m) = 1: the one m-set needs one
    for (int k = m + 1; k <= n; ++k) {
        const auto missing = static_cast<std::uint64_t>(k - g);
        std::uint64_t sets = (static_cast<std::uint64_t>(k) * fewer + missing - 1) / missing;
        while (byPairs && !SpreadAddsUp(sets, k, g, fewer, twoFewer)) ++sets;
        twoFewer = fewer;
        fewer = sets;
    }
    return n < m ? 0 : fewer;
}

// Tickets that hold, for every number x, enough g-sets without x: those without x must meet
// every m-set without x, at least T(n - 1) of them. A ticket without x holds C(p, g) such sets,
// one with x only C(p - 1, g); so the tickets with x are at most (b C(p, g) - T(n - 1)) /
// (C(p, g) - C(p - 1, g)) however many tickets b there are, and over all n numbers they must
// add up to p b.
int TicketsByNumbers(int n, int p, int g, int m, int from) {
    const auto each = static_cast<std::int64_t>(Binomial(p, g));
    const auto withOne = static_cast<std::int64_t>(Binomial(p - 1, g));
    const auto fewer = static_cast<std::int64_t>(SetsEveryConditionMeets(n - 1, g, m, true));
    int b = from;
    for (;; ++b) {
        const std::int64_t most = std::min<std::int64_t>(b, (b * each - fewer) / (each - withOne));
        if (b * each >= fewer && n * most >= static_cast<std::int64_t>(p) * b) return b;
    }
}

// Edges of the Turan graph: n vertices in `parts` parts as equal as can be, every pair of parts joined.
std::uint64_t TuranEdges(int n, int parts) {
    if (parts >= n) return Binomial(n, 2);
    std::uint64_t inside = 0;
    for (int part = 0; part < parts; ++part) inside += Binomial(n / parts + (part < n % parts ? 1 : 0), 2);
    return Binomial(n, 2) - inside;
}

// The most numbers a set can take from tickets laid out as `regions` without hitting any
// ticket g times. regions[s] is the count of numbers in exactly the tickets of bit set s
// (s = 0: in none); k tickets. Numbers in one ticket only are taken greedily after the shared ones.
int MostAvoiding(const std::array<int, 16>& regions, int k, int g) {
    if (k < 1 || k > 3) return 0;
    int best = 0;
    std::array<int, 16> take{};
    // The regions shared by two or more tickets, enumerated; then each ticket's own region greedily.
    std::array<int, 16> shared{};
    int sharedCount = 0;
    for (int s = 1; s < (1 << k); ++s)
        if (CountOnes(static_cast<std::uint32_t>(s)) >= 2)
            shared[static_cast<std::size_t>(sharedCount++)] = s;
    auto recurse = [&](auto&& self, int at) -> void {
        if (at == sharedCount) {
            int total = regions[0];
            for (int i = 0; i < k; ++i) {
                int used = 0;
                for (int j = 0; j < sharedCount; ++j) {
                    const int s = shared[static_cast<std::size_t>(j)];
                    if ((s >> i) & 1) used += take[static_cast<std::size_t>(s)];
                }
                if (used > g - 1) return;
                total += std::min(regions[static_cast<std::size_t>(1 << i)], g - 1 - used);
            }
            for (int j = 0; j < sharedCount; ++j)
                total += take[static_cast<std::size_t>(shared[static_cast<std::size_t>(j)])];
            best = std::max(best, total);
            return;
        }
        const int s = shared[static_cast<std::size_t>(at)];
        for (int c = 0; c <= std::min(regions[static_cast<std::size_t>(s)], g - 1); ++c) {
            take[static_cast<std::size_t>(s)] = c;
            self(self, at + 1);
        }
        take[static_cast<std::size_t>(s)] = 0;
    };
    recurse(recurse, 0);
    return best;
}

// Whether some wheel of k tickets (k <= 3) holds the guarantee for every m-set: every layout of k
// tickets is a vector of region sizes, and a layout works when no m-set can avoid all tickets.
bool SomeWheelOfSize(int n, int p, int g, int m, int k) {
    if (k < 1 || k > 3) return true;
    std::array<int, 16> regions{};
    bool found = false;
    const int cells = (1 << k) - 1;
    // Region sizes of the cells 1..cells, each ticket's cells summing to p, all of them at most n.
    auto recurse = [&](auto&& self, int cell) -> void {
        if (found) return;
        if (cell > cells) {
            int used = 0;
            for (int s = 1; s <= cells; ++s) used += regions[static_cast<std::size_t>(s)];
            for (int i = 0; i < k; ++i) {
                int size = 0;
                for (int s = 1; s <= cells; ++s)
                    if ((s >> i) & 1) size += regions[static_cast<std::size_t>(s)];
                if (size != p) return;
            }
            if (used > n) return;
            regions[0] = n - used;
            if (MostAvoiding(regions, k, g) < m) found = true;
            return;
        }
        for (int c = 0; c <= p; ++c) {
            regions[static_cast<std::size_t>(cell)] = c;
            bool over = false;
            for (int i = 0; i < k; ++i) {
                int size = 0;
                for (int s = 1; s <= cell; ++s)
                    if ((s >> i) & 1) size += regions[static_cast<std::size_t>(s)];
                over = over || size > p;
            }
            if (over) break;
            self(self, cell + 1);
        }
        regions[static_cast<std::size_t>(cell)] = 0;
    };
    recurse(recurse, 1);
    return found;
}

} // namespace

std::uint64_t SetsEveryConditionMeetsAtLeast(int n, int g, int m) {
    return SetsEveryConditionMeets(n, g, m, true);
}

std::uint64_t DrawingsOneTicketCovers(int n, int p, int g) { return SetsOneTicketCovers(n, p, g, p); }

std::uint64_t SetsOneTicketCovers(int n, int p, int g, int m) {
    std::uint64_t covered = 0;
    for (int j = std::max(g, 0); j <= std::min(p, m); ++j) covered += Binomial(p, j) * Binomial(n - p, m - j);
    return covered;
}

std::vector<WheelLowerBound> WheelLowerBounds(int n, int p, int g, int m) {
    std::vector<WheelLowerBound> bounds;
    const std::uint64_t each = SetsOneTicketCovers(n, p, g, m);
    if (each == 0) return bounds;
    bounds.push_back({Ceil(Binomial(n, m), each), kSphereBound});
    if (m == g) bounds.push_back({static_cast<int>(CoveringBound(n, p, g)), kCoveringBound});
    if (g >= 1 && m > g) {
        const int bySets = Ceil(SetsEveryConditionMeets(n, g, m, false), Binomial(p, g));
        bounds.push_back({bySets, kSetsBound});
        const int byPairs = Ceil(SetsEveryConditionMeets(n, g, m, true), Binomial(p, g));
        if (byPairs > bySets) bounds.push_back({byPairs, kSetsByPairsBound});
        const int byNumbers = TicketsByNumbers(n, p, g, m, byPairs);
        if (byNumbers > byPairs) bounds.push_back({byNumbers, kNumbersBound});
    }
    if (g == 2 && m > g)
        bounds.push_back({Ceil(Binomial(n, 2) - TuranEdges(n, m - 1), Binomial(p, 2)), kPairsBound});
    int strongest = 0;
    for (const WheelLowerBound& b : bounds) strongest = std::max(strongest, b.tickets);
    int raised = strongest;
    while (raised <= 3 && !SomeWheelOfSize(n, p, g, m, raised)) ++raised;
    if (raised > strongest) bounds.push_back({raised, kExhaustedBound});
    return bounds;
}

WheelLowerBound WheelTicketLowerBound(int n, int p, int g, int m) {
    if (g == p && m == p) return {static_cast<int>(Binomial(n, p)), kFullWheelBound};
    WheelLowerBound best{1, kSphereBound};
    for (const WheelLowerBound& b : WheelLowerBounds(n, p, g, m))
        if (b.tickets > best.tickets) best = b;
    return best;
}

WheelLowerBound WheelTicketLowerBound(int n, int p, int g) { return WheelTicketLowerBound(n, p, g, p); }

} // namespace qv
