#pragma once

namespace qv {

struct App;

// Predicts with the chosen methods (running the analysis first when it is stale), shows the report
// as it is made and writes predict.lot; sets predictionsDone and predictionsLineCount.
void PredictNumbers(App& app);

} // namespace qv
