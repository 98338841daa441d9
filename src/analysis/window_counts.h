#pragma once
// What the frequency and average families know about a window of consecutive drawings, kept up
// to date as the analysis moves the window on one slot at a time instead of recounting it.
#include "analysis/zero_based.h"
#include "results/draw_table.h"

#include <bit>
#include <cstdint>

namespace qv {

// A set of the numbers 0..255, walked in either order.
struct NumberSet {
    ZeroBased<std::uint64_t, 4> word;

    void Clear() { word.Fill(0); }
    void Insert(int n) { word[n >> 6] |= Bit(n); }
    void Erase(int n) { word[n >> 6] &= ~Bit(n); }

    // take(n) for the members from the smallest up, while it returns true; false once stopped.
    template <typename Take> bool Ascending(Take&& take) const {
        for (int w = 0; w < 4; ++w)
            for (std::uint64_t bits = word[w]; bits != 0; bits &= bits - 1)
                if (!take(w * 64 + std::countr_zero(bits))) return false;
        return true;
    }
    // take(n) for the members from the largest down, while it returns true; false once stopped.
    template <typename Take> bool Descending(Take&& take) const {
        for (int w = 3; w >= 0; --w)
            for (std::uint64_t bits = word[w]; bits != 0;) {
                const int b = 63 - std::countl_zero(bits);
                bits &= ~(std::uint64_t{1} << b);
                if (!take(w * 64 + b)) return false;
            }
        return true;
    }

private:
    static std::uint64_t Bit(int n) { return std::uint64_t{1} << (n & 63); }
};

// How often each number 1..largest occurs among all numbers of the window, and for every count
// the set of numbers that have it, so the least or most frequent numbers come out in order
// without sorting. Numbers outside 1..largest are not counted.
class WindowCounts {
public:
    static constexpr int kMaxNumber = 255;
    // A number cannot occur more often than there are numbers in the table.
    static constexpr int kMaxCount = DrawTable::kSlots * DrawTable::kPicks;

    // The window of `depth` drawings from slot `first`, for the numbers 1..largest.
    void Build(const DrawTable& draws, int picks, int largest, int first, int depth);
    // Makes this the window of (first, depth), moving it on when it is the next one.
    void Follow(const DrawTable& draws, int picks, int largest, int first, int depth);

    int count(int n) const { return n >= 1 && n <= largest_ ? count_[n] : 0; }

    // take(n) for the numbers 1..largest by rising count, equal counts largest number first or
    // smallest first, while it returns true.
    template <typename Take> void ByRisingCount(bool largestFirst, Take&& take) const {
        for (int c = 0; c <= top_; ++c) {
            const NumberSet& set = byCount_[c];
            if (!(largestFirst ? set.Descending(take) : set.Ascending(take))) return;
        }
    }
    // take(n) for the numbers that occur, by falling count, equal counts smallest number first,
    // while it returns true.
    template <typename Take> void ByFallingCount(Take&& take) const {
        for (int c = top_; c >= 1; --c)
            if (!byCount_[c].Ascending(take)) return;
    }

private:
    void Drawing(const DrawTable& draws, int slot, int delta);
    void Move(int n, int delta);

    int picks_ = 0, largest_ = 0, first_ = 0, depth_ = -1;
    int top_ = -1; // no count above this; the sets of counts 0..top_ are valid
    ZeroBased<std::uint16_t, kMaxNumber + 1> count_{};
    // Only the sets 0..top_ are ever read; Build clears them, so the rest needs no clearing.
    ZeroBased<NumberSet, kMaxCount + 1> byCount_;
};

// The sum of each pick position over the window.
class WindowSums {
public:
    void Build(const DrawTable& draws, int picks, int first, int depth);
    void Follow(const DrawTable& draws, int picks, int first, int depth);
    long sum(int pick) const { return sum_[pick]; }

private:
    int picks_ = 0, first_ = 0, depth_ = -1;
    ZeroBased<long, DrawTable::kPicks + 1> sum_{};
};

} // namespace qv
