#pragma once
// The predictions: every chosen method run on the drawings before the drawing to predict, its
// numbers listed, and the numbers named by several methods combined by votes.
#include "analysis/analysis_settings.h"
#include "analysis/hit_table.h"
#include "analysis/method.h"
#include "prediction/chosen_methods.h"
#include "results/draw_table.h"

#include <array>
#include <string>

namespace qv {

struct PredictionReport {
    std::string file;   // predict.lot, CR LF line ends
    std::string screen; // what the window shows while predicting, CR LF line ends
    int lines = 0;      // lines of the file
    bool anyMethod = false;
};

class Predictor {
public:
    Predictor(const DrawTable& draws, const AnalysisSettings& settings, MethodOutput& output);

    // One method's block; nothing when the method cannot run (no letter, or too few drawings).
    void PredictWithMethod(const MethodId& method);
    // The "By all above methods" block and the closing lines.
    void CombinePredictions();
    // The whole report for the best-rated methods and the typed ones.
    static PredictionReport Predict(const DrawTable& draws, const AnalysisSettings& settings,
                                    const RatingList& ratings, const ChosenMethods& chosen,
                                    MethodOutput& output);

    PredictionReport Finish();
    void Heading();

private:
    void Both(std::string_view text);
    void EndLineBoth();

    const DrawTable& draws_;
    const AnalysisSettings& settings_;
    MethodOutput& output_;
    // Votes per number 1..99; wide counts, since one method can name a number many times.
    std::array<int, 100> votes_{};
    PredictionReport report_;
    std::size_t fileLineStart_ = 0;
};

} // namespace qv
