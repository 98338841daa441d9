/*
 * Empties the app's analysis results: hit table, ratings, line count and the analysis.lot text.
 */
#include "analysis/analysis_run.h"

#include "app/app.h"

namespace qv {

void RunAnalysis(App& app) {
    app.analysisTop = 1;
    app.analysisDone = true;
    app.hitTable->Clear();
    app.ratings.Clear();
    app.platform.files.writeAll("analysis.lot", "");
    app.analysisLines = 0;
}

} // namespace qv
