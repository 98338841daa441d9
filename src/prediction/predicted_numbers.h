#pragma once
// The predictions as numbers rather than report text: each chosen method's numbers as its block
// of predict.lot lists them, and the numbers its "By all above methods" line combines by votes.
#include "analysis/analysis_settings.h"
#include "analysis/hit_table.h"
#include "analysis/method.h"
#include "prediction/chosen_methods.h"
#include "results/draw_table.h"

#include <vector>

namespace qv {

struct MethodNumbers {
    MethodId method;
    std::vector<int> numbers; // in the order listed, repeats removed unless the game repeats numbers
    std::vector<int> block;   // entries 1..numbersPerMethod as counted, 0 where no number stands
};

struct PredictedNumbers {
    std::vector<MethodNumbers> methods; // the methods that ran: best-rated first, then the typed ones
    std::vector<int> combined;          // highest vote count first, ascending within a count
    std::vector<int> combinedVotes;     // the votes of each number of `combined`
};

// The numbers of the prediction report for the same drawings, settings, ratings and chosen methods.
PredictedNumbers PredictNumbersOf(const DrawTable& draws, const AnalysisSettings& settings,
                                  const RatingList& ratings, const ChosenMethods& chosen,
                                  MethodOutput& output);

} // namespace qv
