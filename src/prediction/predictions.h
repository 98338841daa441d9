#pragma once
// The predictions: every chosen method run on the drawings before the drawing to predict, its
// numbers listed, and the numbers named by several methods combined by votes.
#include "analysis/analysis_settings.h"
#include "analysis/hit_table.h"
#include "analysis/method.h"
#include "prediction/chosen_methods.h"
#include "prediction/predicted_numbers.h"
#include "results/draw_table.h"

#include <string>
#include <vector>

namespace qv {

struct PredictionReport {
    std::string file;   // predict.lot, CR LF line ends
    std::string screen; // what the window shows while predicting, CR LF line ends
    int lines = 0;      // lines of the file
    bool anyMethod = false;
};

// The report text of predictions; the methods and the vote are PredictNumbersOf's.
class Predictor {
public:
    Predictor(const DrawTable& draws, const AnalysisSettings& settings);

    // The whole report for the best-rated methods and the typed ones.
    static PredictionReport Predict(const DrawTable& draws, const AnalysisSettings& settings,
                                    const RatingList& ratings, const ChosenMethods& chosen,
                                    MethodOutput& output);
    // The report of predictions already made for these drawings and settings.
    static PredictionReport ReportOf(const DrawTable& draws, const AnalysisSettings& settings,
                                     const PredictedNumbers& predicted);

private:
    void Heading();
    // One method's block: its label and its numbers, nine to a line.
    void MethodBlock(const MethodNumbers& method);
    // The "By all above methods" block and the closing lines.
    void Combined(const std::vector<int>& combined);
    PredictionReport Finish();
    void Both(std::string_view text);
    void EndLineBoth();

    const DrawTable& draws_;
    const AnalysisSettings& settings_;
    PredictionReport report_;
    std::size_t fileLineStart_ = 0;
};

} // namespace qv
