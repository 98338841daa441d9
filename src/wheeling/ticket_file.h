#pragma once
// Reading tickets back: the wheel report the generator writes (its heading, then the numbered
// ticket lines up to the first empty line after them), or a plain list of one ticket a line.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What a wheel report's heading says: "   Wheel n numbers to pick p, guarantee g".
struct WheelHeadingValues {
    int numbers = 0;
    int picks = 0;
    int guarantee = 0;
    int condition = 0;     // "... guarantee g if m": m; 0 when the heading names none
    std::vector<int> keys; // ", keys 7 11": the numbers on every ticket
};

// The values of a heading line (leading and trailing blanks allowed), if it is one.
std::optional<WheelHeadingValues> ReadWheelHeading(std::string_view line);

// The heading of a wheel of a kind: the generator's heading, then " if m" when the condition is
// not the picks and ", keys " with the key numbers when there are any.
std::string WheelHeading(int n, int p, int g, int condition, std::span<const int> keys);

struct TicketFile {
    std::vector<std::vector<int>> tickets; // the numbers of each ticket, as written
    std::vector<std::vector<int>> pools;   // each ticket's numbers of a separate pool, after a "+"
    std::vector<int> lines;                // the line (from 1) of each ticket
    std::optional<WheelHeadingValues> heading;
    bool incomplete = false; // the report ends with the ticket store's refusal
    int errorLine = 0;       // the first line at fault (0 when none)
    std::string error;       // what is wrong with it; empty when the file could be read
};

// The most numbers a ticket holds: as many as a wheel can have.
constexpr int kMostTicketNumbers = 18;

// Numbers are of one or two digits, separated by blanks, tabs, commas or semicolons; a ticket
// line may start with its number and a colon ("12: 1 5 ...") and may end with the numbers of a
// separate pool after a "+" ("3 11 12 14 41 43 + 13"). In a plain list, empty lines and
// lines starting with # are skipped. In a wheel report, the lines before the heading and after
// the ticket block are not read. A ticket of more than kMostTicketNumbers numbers is at fault.
TicketFile ReadTicketFile(std::string_view text);

// A ticket at fault: its line (from 1) and what is wrong.
struct TicketLineFault {
    int line = 0;
    std::string error;
};

// "number 5 twice on one ticket".
std::string TwiceOnTicket(int number);

// The first ticket of `file` that holds a number twice, as no ticket of a lotto does.
std::optional<TicketLineFault> RepeatedNumberFault(const TicketFile& file);

// Whether the tickets and the drawn numbers, taken together, show a digit game (DigitGameNumbers
// of analysis/ticket_hits.h), where a number may come twice.
bool DigitGameTickets(const TicketFile& file, std::span<const int> drawn);

} // namespace qv
