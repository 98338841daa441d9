#pragma once
// The exact check of a wheel: every drawing of p numbers among the n wheeled ones shares at least
// g numbers with some ticket. Tickets and drawings are sets of positions of the wheeled-number
// list (bit k stands for position k + 1), so an overlap is one popcount of an AND.
#include "analysis/odds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {

using WheelMask = std::uint32_t;

// The largest list the check takes: its tables hold one entry per subset of the list.
constexpr int kMaxCheckedNumbers = 20;
constexpr int kMaxCheckedPicks = 20;

// C(n, k); 0 outside 0 <= k <= n.
std::uint64_t Binomial(int n, int k);

// Whether n, p, g can be checked: 0 <= g <= p <= n <= kMaxCheckedNumbers.
bool CheckableWheel(int n, int p, int g);

struct GuaranteeCheck {
    bool holds = false;
    std::uint64_t drawings = 0; // C(n, p)
    // The first drawing no ticket hits g times, positions in ascending lexicographic order.
    std::optional<WheelMask> firstUncovered;
};

// Every p-subset of the positions 1..n against the tickets (positions beyond n are ignored, so a
// ticket may hold numbers that are not wheeled). Parameters CheckableWheel refuses give
// holds = false and no drawings.
GuaranteeCheck CheckGuarantee(int n, int p, int g, std::span<const WheelMask> tickets);

// For each hit level 0..p: the drawings of p of the n wheeled numbers whose best ticket hits
// exactly that many of them.
struct HitDistribution {
    int picks = 0;
    std::uint64_t total = 0;
    std::array<std::uint64_t, kMaxCheckedPicks + 1> drawings{};
    // Percentage of all drawings whose best ticket hits exactly `hits`.
    double Percent(int hits) const;
};

HitDistribution BestHitDistribution(int n, int p, std::span<const WheelMask> tickets);

// The chance that a drawing puts g of its numbers among the wheeled ones is ChanceOfAtLeast of
// analysis/odds.h.

// A list of distinct wheeled numbers and tickets given as numbers.
struct WheelPositions {
    std::vector<WheelMask> tickets; // numbers of a ticket that are not wheeled are left out
    std::string error;              // empty when the list could be used
};

// The tickets as position sets of `numbers`; an error when a number is listed twice or the list
// holds more than kMaxCheckedNumbers.
WheelPositions TicketsAsPositions(std::span<const int> numbers, std::span<const std::vector<int>> tickets);

// The numbers at the positions of `mask`, in list order.
std::vector<int> NumbersAt(std::span<const int> numbers, WheelMask mask);

// The p-subsets of positions 1..n, each as a mask, in ascending lexicographic order of positions.
template <typename F> void ForEachDrawing(int n, int p, F&& f) {
    if (p < 0 || p > n) return;
    std::array<int, kMaxCheckedPicks + 1> at{};
    for (int j = 0; j < p; ++j) at[static_cast<std::size_t>(j)] = j;
    for (;;) {
        WheelMask mask = 0;
        for (int j = 0; j < p; ++j) mask |= WheelMask{1} << at[static_cast<std::size_t>(j)];
        if (!f(mask)) return;
        int i = p - 1;
        while (i >= 0 && at[static_cast<std::size_t>(i)] == n - p + i) --i;
        if (i < 0) return;
        ++at[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < p; ++j)
            at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
    }
}

} // namespace qv
