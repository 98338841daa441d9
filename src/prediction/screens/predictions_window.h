#pragma once
// The predicted-numbers window: the predictions shown, paged and printed.

namespace qv {

struct App;

// The predicted-numbers window beside the analysis menu. The preview computes stale predictions
// at once; the active form pages predict.lot and prints it.
void ShowPredictionsWindow(App& app);
void BrowsePredictions(App& app);

} // namespace qv
