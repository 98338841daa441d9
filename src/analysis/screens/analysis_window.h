#pragma once
// The analysis-results window: analysis.lot page by page, each hit line in the colour of its
// number of hits; an introduction before any analysis.
#include <string>
#include <string_view>

namespace qv {

struct App;

// The preview form (beside the menu) or the active form, as app.analysisWindow.preview says.
void ShowAnalysisWindow(App& app);
// Up to 17 lines of analysis.lot from line `top`, each padded to 54 columns.
void ShowAnalysisPage(App& app, int top);
// Pages through analysis.lot until ESC or TAB.
void BrowseAnalysisResults(App& app);
void PrintAnalysisResults(App& app);

// The colour a line of analysis.lot is shown in: the hit colour of the highest "Hit 2".."Hit 9"
// it contains, light grey otherwise.
int AnalysisLineColour(const App& app, std::string_view line);

} // namespace qv
