#pragma once
// The analysis as the commands run it: the report text, the tables, and every hit as found; and
// the texts and JSON the analyze and predict commands print of it.
#include "analysis/analysis_engine.h"
#include "analysis/hit_table.h"
#include "analysis/method.h"
#include "analysis/odds.h"
#include "cli/command_input.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qv {

struct FoundHit {
    MethodId method;
    int target = 0; // the slot of the drawing hit
    int hits = 0;
};

struct CommandAnalysis {
    ReportText report; // analysis.lot
    MethodOutput output;
    std::unique_ptr<HitTable> hitTable = std::make_unique<HitTable>();
    std::unique_ptr<RatingList> ratings = std::make_unique<RatingList>();
    std::vector<FoundHit> hits; // every hit, when asked for
};

// Runs the whole analysis on the input's drawings and settings; `keepHits` lists every hit.
void RunCommandAnalysis(const CommandInput& input, bool keepHits, CommandAnalysis& analysis);

// The rating lines of the ratings printout, each followed by chance's rating on the same starts,
// the p-value and the methods chance is expected to rate as high, and then a few lines that say
// what these mean.
std::string RatingsWithOddsText(const RunOdds& odds);

// The settings of the run as a JSON object.
nlohmann::json SettingsJson(const CommandInput& input);
// Every rating with its odds, best first.
nlohmann::json RatingsJson(const RunOdds& odds);

} // namespace qv
