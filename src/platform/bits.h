#pragma once
// The one count of set bits the program uses: ticket overlaps, subsets and position sets are
// 32-bit masks (the wheel search's sets of tickets are 64-bit words), counted in a few arithmetic
// steps. The compiler's own count becomes a library call on targets without a population-count
// instruction (the default x86-64 target among them), which costs more than these steps in the
// inner loops of the wheel search.
#include <cstdint>

namespace qv {

constexpr int CountOnes(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24);
}

// The same for the 64-bit words of the wheel search's ticket sets.
constexpr int CountOnes64(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu) * 0x0101010101010101u) >> 56);
}

} // namespace qv
