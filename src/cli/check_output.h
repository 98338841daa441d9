#pragma once
// The output of quorvane check: the text (a wheel's guarantee and best-hit lines, then each
// drawing with the hits of every ticket) and the JSON document of the same.
#include "cli/commands.h"
#include "wheeling/ticket_wheel.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

// One drawing the tickets are checked against.
struct CheckDrawing {
    std::string date; // empty for a typed drawing
    std::vector<int> numbers;
};

// What a check found, for the text or the JSON.
struct CheckReport {
    const std::vector<std::vector<int>>& tickets;
    const std::vector<CheckDrawing>& drawings;
    const TicketWheel* wheel = nullptr; // none for a plain list
    int range = 0;                      // the game's largest number; 0 when unknown
    std::optional<WheelChance> chance;  // for a wheel, when it fits in the game's range
};

// Writes the text to the standard output in pieces as they fill, so the lines of many drawings
// never sit in memory all at once; false when a write failed.
bool WriteCheckText(const CommandLine& line, const CheckReport& report);

std::string CheckJson(const CheckReport& report);

} // namespace qv
