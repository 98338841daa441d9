#pragma once
// The fewest tickets a wheel of n numbers, p picks and guarantee g if m of the drawn numbers are
// among them can have, found without a search: what the optimiser aims at and stops at. Each
// bound comes with its reason; the strongest is the one the optimiser uses.
#include <cstdint>
#include <string_view>
#include <vector>

namespace qv {

struct WheelLowerBound {
    int tickets = 0;
    std::string_view reason; // how it was found, for printing beside it
};

// The most drawings one ticket hits g times: sum over j >= g of C(p, j) C(n - p, p - j).
std::uint64_t DrawingsOneTicketCovers(int n, int p, int g);
// The same for sets of m of the n numbers: sum over j >= g of C(p, j) C(n - p, m - j).
std::uint64_t SetsOneTicketCovers(int n, int p, int g, int m);

// The fewest sets of g of n numbers that every set of m of them contains one of, from below:
// the recursive bound of the tickets' g-sets, raised by counting the sets missing each pair of
// numbers (0 for fewer than m numbers).
std::uint64_t SetsEveryConditionMeetsAtLeast(int n, int g, int m);

// Every bound that applies to a wheel with the condition m (g <= m <= p), in this order:
// - the sphere bound: all C(n, m) sets over the most one ticket covers;
// - for m = g, the recursive covering bound: the tickets through one number, without it, hold
//   every (g-1)-set of the others, so C(n, p, g) >= ceil(n / p C(n-1, p-1, g-1));
// - the recursive bound on the g-sets the tickets hold: every m-set must contain one, those
//   missing one number do so for the other n - 1, and each g-set misses n - g numbers, so
//   T(n) >= ceil(n T(n-1) / (n - g)) with T(m) = 1; a ticket holds C(p, g) of them;
// - the same raised where the sets missing each pair of numbers cannot add up (when it is higher);
// - the same counted for the tickets without each number: a ticket that holds x holds fewer of
//   the g-sets without x, so few tickets cannot hold enough of them for every x (when higher);
// - for g = 2, Turan's theorem: the pairs no ticket holds form a graph without an m-clique, so
//   at most the edges of the Turan graph of m - 1 parts are missing;
// - raised past all of these while every way of placing that few tickets (up to three) leaves a
//   set uncovered.
std::vector<WheelLowerBound> WheelLowerBounds(int n, int p, int g, int m);

// The strongest of WheelLowerBounds (the first of equal ones); a full wheel (g = m = p) is its
// own bound.
WheelLowerBound WheelTicketLowerBound(int n, int p, int g, int m);
// The plain wheel: the condition is the picks.
WheelLowerBound WheelTicketLowerBound(int n, int p, int g);

} // namespace qv
