#pragma once
// The hits of tickets on a drawing: the numbers a ticket and a drawing share, a number drawn twice
// (a digit game) counting twice only if the ticket holds it twice.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// The first number `numbers` holds more than once, if any: a lotto never draws a number twice,
// and a ticket of a lotto never holds one twice.
std::optional<int> RepeatedNumber(std::span<const int> numbers);

// Numbers that show a digit game when nothing else tells: all of them digits, 0 to 9 with 0 also
// written as 10 (as a working file of a digit game holds it), and a 0 or a 10 among them.
bool DigitGameNumbers(std::span<const int> numbers);

// The hits of `ticket` on `drawn`, each drawn number matched at most once.
int Hits(std::span<const int> ticket, std::span<const int> drawn);

// The hits of every ticket on one drawing after another. Where neither the ticket nor the
// drawing repeats a number, each drawn number adds a hit to the tickets that hold it (an index
// from number to tickets, so the cost follows the hits); elsewhere the plain count. The tickets
// must outlive the counter.
class HitCounter {
public:
    explicit HitCounter(std::span<const std::vector<int>> tickets);

    // The hits of each ticket on `drawn`, in ticket order, into `hits`.
    void Count(std::span<const int> drawn, std::vector<int>& hits) const;
    std::vector<int> On(std::span<const int> drawn) const;

private:
    std::span<const std::vector<int>> tickets_;
    std::vector<std::uint32_t> holders_;   // the tickets holding each number, number by number
    std::vector<std::size_t> starts_;      // where the holders of each number start, then the end
    std::vector<std::uint32_t> repeating_; // the tickets holding a number twice, counted plainly
};

} // namespace qv
