#pragma once
// The fewest tickets a wheel of n numbers, p picks and guarantee g can have, found without a
// search: what the optimiser aims at and stops at.
#include <cstdint>
#include <string_view>

namespace qv {

struct WheelLowerBound {
    int tickets = 0;
    std::string_view reason; // how it was found, for printing beside it
};

// The most drawings one ticket hits g times: sum over j >= g of C(p, j) C(n - p, p - j).
std::uint64_t DrawingsOneTicketCovers(int n, int p, int g);

// The fewest tickets a wheel can have: the sphere bound (all drawings over the most one ticket
// covers), raised when every way of placing that few tickets (up to three) leaves a drawing
// uncovered.
WheelLowerBound WheelTicketLowerBound(int n, int p, int g);

} // namespace qv
