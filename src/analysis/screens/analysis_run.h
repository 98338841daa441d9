#pragma once
// The analysis run that the analysis menu starts.

namespace qv {

struct App;

// The analysis run as the analysis menu starts it: every depth of every family from the starting
// method on, tested against every past drawing, shown in the analysis window and written to
// analysis.lot; fills the hit table and the sorted rating list and sets analysisWindow.done.
void RunAnalysis(App& app);

} // namespace qv
