#pragma once

namespace qv {

struct App;

// The ANALYSIS MENU; returns when the user leaves.
void RunAnalysisMenu(App& app);

} // namespace qv
