#pragma once
// The output of quorvane check: the text (a wheel's guarantee and best-hit lines, the cover over
// the whole game, then each drawing with the hits of every ticket) and the JSON document of the
// same; the cover's lines are in quorvane wheel's report too. With prizes, the money: what the
// tickets cost and won on each drawing and in total, and over the whole game what they return.
#include "cli/commands.h"
#include "cli/money_output.h"
#include "wheeling/ticket_wheel.h"
#include "wheeling/wheel_cover.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// One drawing the tickets are checked against.
struct CheckDrawing {
    std::string date; // empty for a typed drawing
    std::vector<int> numbers;
    std::vector<int> pool; // its numbers of the separate pool, when they are known
};

// What a check found, for the text or the JSON.
struct CheckReport {
    const std::vector<std::vector<int>>& tickets;
    const std::vector<CheckDrawing>& drawings;
    const TicketWheel* wheel = nullptr; // none for a plain list
    int range = 0;                      // the game's largest number; 0 when unknown
    std::optional<WheelChance> chance;  // for a wheel, when it fits in the game's range
    const GameCover* cover = nullptr;   // with --cover, over the whole game
    std::string coverNote;              // with --cover, why there is no cover (a digit game)
    const CheckMoney* money = nullptr;  // with --prize
};

// "6/49": the numbers drawn and the largest number of a lotto game; false when it is not that.
bool ReadGame(std::string_view text, int& drawn, int& range);

// "5/69+1/26": a lotto game and its separate pool; a game without "+" has no pool (poolDrawn 0).
bool ReadGameWithPool(std::string_view text, MoneyGame& game);

// The cover's lines: for each number of hits, the drawings of the whole game the best of the
// tickets hits at least that often, as a fraction and a percentage, beside one ticket alone.
std::string CoverText(const GameCover& cover, std::size_t tickets);
nlohmann::ordered_json CoverJson(const GameCover& cover);

// Writes the text to the standard output in pieces as they fill, so the lines of many drawings
// never sit in memory all at once; false when a write failed.
bool WriteCheckText(const CommandLine& line, const CheckReport& report);

// Writes the JSON document to the standard output as it is made; false when a write failed (and
// said so).
bool WriteCheckJson(const CommandLine& line, const CheckReport& report);

} // namespace qv
