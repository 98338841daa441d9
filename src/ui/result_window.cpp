/*
 * Prepares a result window for its page or introduction, and hands analysisDone back so the caller
 * can choose between them.
 */
#include "ui/result_window.h"

namespace qv {

bool BeginResultWindow(Tui& ui, const ResultWindowLayout& layout, bool analysisDone, bool preview,
                       bool clear) {
    const Rect& a = layout.area;
    ui.SetWorkWindow(a);
    if (!analysisDone)
        ui.ShowHelp(Help::Analyze);
    else
        ui.ShowHelp(preview ? layout.previewHelp : Help::ReturnToAnalysisMenu);
    // Set after ShowHelp, which leaves its own colours behind.
    ui.SetBack(colour::DarkGrey);
    ui.SetText(colour::Cyan);
    if (clear) ui.screen().clearWindow();
    ui.screen().gotoXY(1, 1);
    return analysisDone;
}

} // namespace qv
