#pragma once
// What the analysis-results, ratings and dates-hit windows share: the help line of their two
// forms, the black text area, and the introduction shown before any analysis.
#include "platform/text_screen.h"
#include "ui/toolkit.h"

#include <span>

namespace qv {

// Where the result windows stand beside their menus: the analysis (its run and its results), and
// the predictions and the tickets (and their making).
constexpr Rect kAnalysisWindowArea{22, 6, 76, 22};
constexpr Rect kReportWindowArea{22, 6, 75, 22};

struct ResultWindowLayout {
    Rect area;                      // screen coordinates; it becomes the work window
    Help previewHelp = Help::Blank; // the help text of the preview form once the analysis is done
};

// Makes the window current with its help line and the text background; clears it when `clear`.
// Returns `analysisDone`: whether the page is due (true) or the introduction (false).
bool BeginResultWindow(Tui& ui, const ResultWindowLayout& layout, bool analysisDone, bool preview,
                       bool clear);

} // namespace qv
