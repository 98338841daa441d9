/*
 * Fills the predictions window from scratch: brings a stale analysis up to date, runs the
 * predictor on the current draws and settings, and leaves a saved report with its line count for
 * the pager.
 */
#include "prediction/screens/predict_numbers.h"

#include "analysis/screens/analysis_run.h"
#include "app/app.h"
#include "prediction/predictions.h"
#include "ui/result_window.h"

namespace qv {

void PredictNumbers(App& app) {
    app.predictionsWindow.done = true;
    if (!app.analysisWindow.done) RunAnalysis(app);
    app.predictionsWindow.top = 1;
    app.ui.SetWorkWindow(kReportWindowArea);
    app.ui.SetText(colour::White);
    app.ui.SetBack(colour::DarkGrey);
    app.platform.screen.clearWindow();
    PredictionReport report =
        Predictor::Predict(app.draws, app.settings, app.ratings, app.chosen, app.output);
    // The file is about to be replaced, so page text kept from the previous report must not be
    // shown again.
    app.predictionsWindow.buffer.MarkEmpty();
    app.platform.files.writeAll(ReportFileName(ReportKind::Predictions), report.file);
    app.platform.screen.write(report.screen);
    app.predictionsWindow.lineCount = report.lines;
}

void PredictIfStale(App& app) {
    if (app.analysisWindow.done && !app.predictionsWindow.done) PredictNumbers(app);
}

} // namespace qv
