#pragma once
// What quorvane stats prints: the tables of its text report, its charts (--plot) and its JSON
// document (--json), for a lotto and for a game of positions drawn with repeats.
#include "analysis/fairness.h"

#include <nlohmann/json.hpp>
#include <string>

namespace qv {

// Where the drawings came from, as the report heads them.
struct StatsSource {
    std::string name;  // the file as named on the command line
    std::string first; // the first drawing's date
    std::string last;  // the last drawing's date
};

std::string LottoStatsText(const StatsSource& source, const LottoFairness& f);
std::string PositionalStatsText(const StatsSource& source, const PositionalFairness& f);

// Charts of at most 80 columns; `colour` adds ANSI colours to the bars.
std::string LottoStatsPlot(const StatsSource& source, const LottoFairness& f, bool colour);
std::string PositionalStatsPlot(const StatsSource& source, const PositionalFairness& f, bool colour);

nlohmann::ordered_json LottoStatsJson(const StatsSource& source, const LottoFairness& f);
nlohmann::ordered_json PositionalStatsJson(const StatsSource& source, const PositionalFairness& f);

// `text` broken at blanks into lines of at most `columns` (a longer word stands alone), each
// line after the first indented by `indent`; the first keeps its own leading blanks. Ends with a
// line end.
std::string WrappedLines(const std::string& text, std::size_t columns, const std::string& indent);

// The document as one line of text: bytes of the input that are not UTF-8 become U+FFFD, so the
// output is valid JSON whatever the file held.
std::string StatsJsonText(const nlohmann::ordered_json& doc);

} // namespace qv
