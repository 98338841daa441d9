#pragma once
// Making the predictions and their report, predict.lot.

namespace qv {

struct App;

// Predicts with the chosen methods (running the analysis first when it is stale), shows the report
// as it is made and writes predict.lot; sets predictionsWindow.done and
// predictionsWindow.lineCount.
void PredictNumbers(App& app);

// The step the predictions window takes before it draws: once the analysis is done, predictions
// that are not made yet (or no longer hold) are made.
void PredictIfStale(App& app);

} // namespace qv
