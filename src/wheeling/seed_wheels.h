#pragma once
// The built-in wheels the search starts from for nine parameter sets. Each row names six
// positions of the wheeled-number list; the numbers at those positions make one ticket.
#include <array>
#include <cstdint>
#include <span>

namespace qv {

using SeedRow = std::array<std::uint8_t, 6>;

// The rows to start from for n numbers, p picks and guarantee g: empty when the set has no
// built-in wheel. For 14 numbers, p 6, g 5 the rows cover positions 1..12 only and the search
// adds what the other two positions need.
std::span<const SeedRow> SeedWheel(int n, int p, int g);

} // namespace qv
