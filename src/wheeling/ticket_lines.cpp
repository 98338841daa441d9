/*
 * Turns tickets held as position masks into sorted number lists and report text. SortedNumbersAt
 * maps the set bits to numbers; TicketNumbers copies its result out, while TicketLines feeds it to
 * AppendTicketLine. All number text goes through AppendNumberColumns, which adds to the caller's
 * string, so many lines can gather in one buffer.
 */
#include "wheeling/ticket_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

namespace qv {

namespace {

// The digit path of AppendNumberColumns writes exactly three characters a number, so this width
// cannot change without it.
constexpr std::size_t kColumn = 3;

// The numbers at the positions of `ticket`, ascending, in `out`; how many there are.
std::size_t SortedNumbersAt(std::span<const int> numbers, WheelMask ticket,
                            std::array<int, kMaxCheckedNumbers>& out) {
    std::size_t count = 0;
    // Each step clears the lowest set bit, so positions come in rising order, but `numbers` need
    // not be ascending: {7, 3, 41} with bits 0 and 1 set gives 7, 3 until the sort. Bits past the
    // end of `numbers` are skipped.
    for (WheelMask rest = ticket; rest != 0 && count < out.size(); rest &= rest - 1) {
        const auto at = static_cast<std::size_t>(std::countr_zero(rest));
        if (at < numbers.size()) out[count++] = numbers[at];
    }
    std::sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

} // namespace

void AppendNumberColumns(std::string& out, std::span<const int> numbers) {
    // One negative number or one of four digits sends the whole list down the slower path, as
    // three characters have no room for it.
    const bool narrow = std::all_of(numbers.begin(), numbers.end(), [](int v) { return v >= 0 && v < 1000; });
    if (narrow) {
        // The numbers of tickets: digit by digit into room made once, as the screen gets a line
        // for every ticket the search finds.
        const std::size_t from = out.size();
        out.resize(from + kColumn * numbers.size());
        // Taken after the resize, which may move the buffer.
        char* at = out.data() + from;
        for (const int v : numbers) {
            *at++ = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
            *at++ = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
            *at++ = static_cast<char>('0' + v % 10);
        }
        return;
    }
    for (const int v : numbers) {
        std::array<char, 16> digits{};
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
        const auto width = static_cast<std::size_t>(end - digits.data());
        // The test keeps the unsigned subtraction from wrapping: 1234 is four wide and gets no
        // blank.
        if (width < kColumn) out.append(kColumn - width, ' ');
        out.append(digits.data(), width);
    }
}

std::string NumberColumns(std::span<const int> numbers) {
    std::string out;
    AppendNumberColumns(out, numbers);
    return out;
}

void AppendTicketLine(std::string& out, long label, std::span<const int> numbers) {
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), label).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
    out += ": ";
    AppendNumberColumns(out, numbers);
}

std::vector<int> TicketNumbers(std::span<const int> numbers, WheelMask ticket) {
    std::array<int, kMaxCheckedNumbers> sorted{};
    const std::size_t count = SortedNumbersAt(numbers, ticket, sorted);
    return {sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::vector<std::vector<int>> TicketNumbers(std::span<const int> numbers,
                                            std::span<const WheelMask> tickets) {
    std::vector<std::vector<int>> out;
    out.reserve(tickets.size());
    for (const WheelMask t : tickets) out.push_back(TicketNumbers(numbers, t));
    return out;
}

std::string TicketLines(std::span<const int> numbers, std::span<const WheelMask> tickets) {
    std::string text;
    // Reused for each ticket; entries past `count` may be left from an earlier one and are not
    // passed on.
    std::array<int, kMaxCheckedNumbers> sorted{};
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        const std::size_t count = SortedNumbersAt(numbers, tickets[t], sorted);
        AppendTicketLine(text, static_cast<long>(t + 1), std::span<const int>(sorted.data(), count));
        text += "\r\n";
    }
    return text;
}

} // namespace qv
