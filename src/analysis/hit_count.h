#pragma once
// How many numbers of the drawing that followed a method's window the method named.
#include "analysis/method.h"
#include "analysis/zero_based.h"
#include "results/draw_table.h"

#include <array>
#include <cstdint>

namespace qv {

class HitCounter {
public:
    // For games whose drawings hold no number twice. First removes repeats from entries
    // 1..numbersPerMethod of `output` itself (of equal values only the last stays, so the
    // numbers shown afterwards are the ones counted), then counts the pairs of a pick of drawing
    // start + depth and an entry that are equal.
    int CountHits(const DrawTable& draws, int numbersPerMethod, int start, int depth, MethodOutput& output);

private:
    // Values an entry can take that are numbers of the range; others can never be drawn.
    static constexpr int kValues = 512;
    // seen_[v] == stamp_ marks v in the current count, so nothing is cleared between counts.
    ZeroBased<std::uint32_t, kValues> seen_{};
    std::uint32_t stamp_ = 0;
};

// For digit games, where a drawing may hold a number twice and the order matters: the method's
// list laid along the drawing position by position at every offset; the best match counts.
// The output is not changed.
int CountPositionalHits(const DrawTable& draws, int numbersPerMethod, int start, int depth,
                        const MethodOutput& output);

} // namespace qv
