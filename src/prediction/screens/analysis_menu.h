#pragma once
// The ANALYSIS MENU, from which the analysis, its reviews, the options and the predictions
// are reached.

namespace qv {

struct App;

// The ANALYSIS MENU; returns when the user leaves. Refuses, with a message, when no working file
// is selected or it holds fewer than 5 drawings.
void RunAnalysisMenu(App& app);

} // namespace qv
