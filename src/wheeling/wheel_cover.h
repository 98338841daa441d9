#pragma once
// The exact cover of a set of tickets over a whole lotto game: for each number of hits h, how many
// of the game's drawings the best ticket of the set hits at least h times, beside one ticket
// alone. The drawings are grouped by how many of their numbers fall among the numbers on the
// tickets (j): the best hit depends only on those j, and each j-set of the wheeled numbers stands
// for the C(L - n, p - j) drawings that add numbers from outside them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

// The most different numbers on the tickets the cover takes, and the most work (j-sets times
// tickets) it does when they are too many for the table of every subset.
constexpr int kMostCoverNumbers = 64;
constexpr std::uint64_t kMostCoverWork = 400'000'000;

struct GameCover {
    std::string error;          // the tickets or the game the cover cannot take; nothing else is set
    int range = 0;              // L: the game draws from 1..range
    int drawn = 0;              // p: numbers drawn
    int wheeled = 0;            // n: different numbers on the tickets
    int ticketSize = 0;         // the largest ticket, the one ticket beside the set
    std::uint64_t drawings = 0; // C(L, p)
    // Index h = 0..drawn: drawings whose best ticket hits at least h, and those one ticket of
    // ticketSize numbers hits at least h.
    std::vector<std::uint64_t> atLeast;
    std::vector<std::uint64_t> oneTicket;
};

// The cover of `tickets` (numbers from 1 to range, a number repeated on a ticket counted once) in
// the game of `drawn` numbers from 1 to `range`.
GameCover CoverOverGame(std::span<const std::vector<int>> tickets, int range, int drawn);

// Drawings of `drawn` from 1..range that hit one ticket of `size` numbers at least h times:
// sum over i >= h of C(size, i) C(range - size, drawn - i).
std::uint64_t OneTicketAtLeast(int range, int drawn, int size, int h);

} // namespace qv
