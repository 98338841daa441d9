#pragma once
// Tickets as the reports write them: the numbers of a ticket right-aligned in columns of three
// characters, after the ticket's number and ": " ("12:   3  7 41").
#include "wheeling/wheel_check.h"

#include <span>
#include <string>
#include <vector>

namespace qv {

// Appends each number right-aligned in three characters (a wider one whole, without a blank).
void AppendNumberColumns(std::string& out, std::span<const int> numbers);

// The numbers in three-character columns: {3, 17, 40} gives "  3 17 40".
std::string NumberColumns(std::span<const int> numbers);

// Appends the line of ticket `label` without a line end: the label, ": ", the number columns.
void AppendTicketLine(std::string& out, long label, std::span<const int> numbers);

// The numbers of `numbers` at the positions of `ticket`, ascending: a ticket as it is written.
std::vector<int> TicketNumbers(std::span<const int> numbers, WheelMask ticket);

// TicketNumbers of each ticket.
std::vector<std::vector<int>> TicketNumbers(std::span<const int> numbers, std::span<const WheelMask> tickets);

// The lines of the tickets numbered from 1, each with a CR LF end.
std::string TicketLines(std::span<const int> numbers, std::span<const WheelMask> tickets);

} // namespace qv
