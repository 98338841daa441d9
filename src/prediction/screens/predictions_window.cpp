/*
 * Draws the predictions window and drives its paging and printing. ShowPredictionsWindow rebuilds
 * the whole window from the state in app: an introduction while there is no analysis, otherwise
 * one page of the saved report. BrowsePredictions hands that same function to the shared browsing
 * loop as its redraw step.
 */
#include "prediction/screens/predictions_window.h"

#include "app/app.h"
#include "prediction/screens/predict_numbers.h"
#include "prediction/texts.h"
#include "ui/report_pager.h"
#include "ui/result_window.h"

#include <string>

namespace qv {

namespace {

// Both edge columns count, so 22 to 75 makes 54.
constexpr int kWidth = 75 - 22 + 1; // the window's columns

void ShowIntroduction(App& app) {
    app.platform.screen.clearWindow();
    app.ui.WriteIntroduction(text::kPredictionsIntro, 4, 13, text::kPredictionsPressEnter);
}

} // namespace

void ShowPredictionsWindow(App& app) {
    // This comes first because it can run the predictor, which sets top back to 1; the page below
    // is drawn from that state.
    PredictIfStale(app);
    Tui& ui = app.ui;
    ui.SetWorkWindow(kReportWindowArea);
    if (!app.analysisWindow.done)
        ui.ShowHelp(Help::Analyze);
    else
        ui.ShowHelp(app.predictionsWindow.preview ? Help::ReviewPredictions : Help::ReturnToAnalysisMenu);
    ui.SetBack(colour::DarkGrey);
    if (!app.analysisWindow.done) {
        ShowIntroduction(app);
        return;
    }
    ui.SetText(colour::LightGrey);
    ShowReportPage(app.platform.screen, app.platform.files, ReportKind::Predictions,
                   app.predictionsWindow.buffer, app.predictionsWindow.top);
}

void BrowsePredictions(App& app) {
    BrowseResultWindow(
        app.ui, app.predictionsWindow.preview, app.predictionsWindow.top, [&] { ShowPredictionsWindow(app); },
        [&](char k, int top) {
            // Long lines (the combined numbers) take several rows: the keys page by rows shown.
            return PageTopWrapped(k, top,
                                  ReportLineRows(app.platform.files, ReportKind::Predictions, kWidth));
        },
        [&] {
            PrintReportFile(app.platform.printer, app.platform.files, ReportKind::Predictions,
                            text::kPredictionsTitle + app.workingFileName);
        });
}

} // namespace qv
