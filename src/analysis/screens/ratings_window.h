#pragma once
// The method ratings window: the rating list of the last analysis, best first, one method a line.
#include "analysis/printed_lists.h"

namespace qv {

struct App;

// The preview form (beside the menu) or the active form, as app.ratingsPreview says.
void ShowRatingsWindow(App& app);
// Up to 17 rating lines from entry `top`.
void ShowRatingsPage(App& app, int top);
// Pages through the rating list until ESC or TAB.
void BrowseRatings(App& app);
void PrintRatings(App& app);

} // namespace qv
