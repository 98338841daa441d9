/*
 * Marks computed results stale by resetting their windows' done flag, top line and held buffer,
 * where dropping the analysis also drops the predictions but leaves the tickets alone, and zeroes
 * the drawing counts when no working file is named.
 */
#include "app/app.h"

namespace qv {

App::App(Platform& p) : platform(p), ui(p.screen, p.keyboard, p.speaker, p.clock) {}

void InvalidatePrediction(App& app) {
    app.predictionsWindow.done = false;
    app.predictionsWindow.top = 1;
    app.predictionsWindow.buffer.MarkEmpty();
}

void InvalidateAnalysis(App& app) {
    app.analysisWindow.done = false;
    app.predictionsWindow.done = false;
    app.analysisWindow.top = 1;
    app.analysisWindow.buffer.MarkEmpty();
    InvalidatePrediction(app);
}

void InvalidateWheel(App& app) {
    app.ticketsWindow.buffer.MarkEmpty();
    app.ticketsWindow.top = 1;
    app.ticketsWindow.done = false;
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
