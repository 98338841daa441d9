#include "app/app.h"

namespace qv {

App::App(Platform& p) : platform(p), ui(p.screen, p.keyboard, p.speaker, p.clock) {}

void InvalidatePrediction(App& app) {
    app.predictionsDone = false;
    app.predictionsTop = 1;
    app.report(ReportKind::Predictions).MarkEmpty();
}

void InvalidateAnalysis(App& app) {
    app.analysisDone = false;
    app.predictionsDone = false;
    app.analysisTop = 1;
    app.report(ReportKind::Analysis).MarkEmpty();
    InvalidatePrediction(app);
}

void InvalidateWheel(App& app) {
    app.report(ReportKind::Wheel).MarkEmpty();
    app.wheelTop = 1;
    app.wheelDone = false;
}

void ZeroCountsWithoutFile(App& app) {
    if (app.workingFileName.empty()) app.draws.drawCount = app.draws.picksPerDraw = 0;
}

void ZeroCountsAndRangeWithoutFile(App& app) {
    if (!app.workingFileName.empty()) return;
    ZeroCountsWithoutFile(app);
    app.draws.largestNumber = 0;
}

} // namespace qv
