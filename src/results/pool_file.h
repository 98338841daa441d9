#pragma once
// The separate pool of a history (Powerball, Mega Ball, euro numbers, lucky stars, a bonus ball)
// read as a game of its own: where the source holds it (its own columns, found by their header
// names, or the last number of a packed field), and its working file with the dates of the main
// game's working file, one drawing a line.
#include "results/history_import.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The header names among `names` that are a separate pool's ("Mega Ball", "Bonus", "Lucky Star 1").
std::vector<std::string> PoolColumns(std::span<const std::string> names);

// The options that read the pool of the source the main import (`main`, with `options`) read;
// none when the source shows no separate pool.
std::optional<ImportOptions> PoolImportOptions(const ImportOptions& options, const ImportReport& main);

// The lines of the pool's working-file text whose dates are those of the main working file's, in
// the main file's order; `missing` counts the main drawings with no pool line.
std::string PoolOnMainDates(std::string_view poolText, std::string_view mainText, int& missing);

} // namespace qv
