#pragma once
// The exact check of a wheel: every drawing of p numbers among the n wheeled ones shares at least
// g numbers with some ticket. Tickets and drawings are sets of positions of the wheeled-number
// list (bit k stands for position k + 1), so an overlap is one popcount of an AND.
#include "analysis/odds.h"

#include <array>
#include <bit>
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

// For every set S of the positions 1..n (index S), the most positions of S one ticket holds; empty
// beyond kMaxCheckedNumbers.
std::vector<std::uint8_t> BestHitTable(int n, std::span<const WheelMask> tickets);

// The chance that a drawing puts g of its numbers among the wheeled ones is ChanceOfAtLeast of
// analysis/odds.h.

// What a wheel promises, as players buy them: tickets of `picks` of the `numbers` wheeled
// positions, and at least `guarantee` hits on some ticket whenever `condition` of the drawn
// numbers are among the wheeled ones (the picks when 0). Key positions are on every ticket, and
// the guarantee is for the drawings that hold them.
struct WheelKind {
    int numbers = 0;
    int picks = 0;
    int guarantee = 0;
    int condition = 0;
    WheelMask keys = 0;

    int Condition() const { return condition > 0 ? condition : picks; }
    int KeyCount() const;
    bool Plain() const { return Condition() == picks && keys == 0; }
};

// Whether a kind can be checked: CheckableWheel for its numbers and picks, the guarantee up to the
// condition and the condition up to the picks, the keys among the numbers and fewer than the
// guarantee.
bool CheckableKind(const WheelKind& kind);

// The exact check of a kind: every set of `condition` positions that holds the keys (those are
// the drawings the condition counts) against the tickets.
struct WheelCover {
    bool holds = false; // every set covered and every ticket holds the keys
    bool keysOnEveryTicket = false;
    std::uint64_t sets = 0;    // the sets the condition counts
    std::uint64_t covered = 0; // those some ticket hits `guarantee` times (all of them is the wheel)
    std::optional<WheelMask> firstUncovered;
};

// Counts every covered set, or with `stopAtFirst` ends at the first uncovered one (covered then
// counts only the sets before it). Kinds CheckableKind refuses give holds = false and no sets.
WheelCover CheckKind(const WheelKind& kind, std::span<const WheelMask> tickets, bool stopAtFirst = false);

// The sets of `size` positions of 1..n that hold `keys`, each as a mask, in ascending
// lexicographic order of the other positions. f returns false to stop.
template <typename F> void ForEachDrawingWith(int n, int size, WheelMask keys, F&& f);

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

template <typename F> void ForEachDrawingWith(int n, int size, WheelMask keys, F&& f) {
    std::array<WheelMask, 32> free{};
    int count = 0;
    for (int k = 0; k < n && k < 32; ++k)
        if (((keys >> k) & 1) == 0) free[static_cast<std::size_t>(count++)] = WheelMask{1} << k;
    const int keyCount = std::popcount(keys);
    ForEachDrawing(count, size - keyCount, [&](WheelMask chosen) {
        WheelMask mask = keys;
        for (WheelMask rest = chosen; rest != 0; rest &= rest - 1)
            mask |= free[static_cast<std::size_t>(std::countr_zero(rest))];
        return f(mask);
    });
}

} // namespace qv
