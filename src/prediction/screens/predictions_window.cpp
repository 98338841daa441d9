#include "prediction/screens/predictions_window.h"

#include "app/app.h"
#include "prediction/screens/predict_numbers.h"
#include "prediction/texts.h"
#include "ui/report_pager.h"
#include "ui/result_window.h"

#include <string>

namespace qv {

namespace {

void ShowIntroduction(App& app) {
    app.platform.screen.clearWindow();
    app.ui.WriteIntroduction(text::kPredictionsIntro, 4, 13, text::kPredictionsPressEnter);
}

} // namespace

void ShowPredictionsWindow(App& app) {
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
        [&](char k, int top) { return PageTopBy16(k, top, app.predictionsWindow.lineCount); },
        [&] {
            PrintReportFile(app.platform.printer, app.platform.files, ReportKind::Predictions,
                            text::kPredictionsTitle + app.workingFileName);
        });
}

} // namespace qv
