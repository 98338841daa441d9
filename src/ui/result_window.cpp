#include "ui/result_window.h"

namespace qv {

namespace {

constexpr int kHelpBeforeAnalysis = 14;
constexpr int kHelpActive = 15;

} // namespace

bool BeginResultWindow(Tui& ui, const ResultWindowLayout& layout, bool analysisDone, bool preview,
                       bool clear) {
    const Rect& a = layout.area;
    ui.SetWorkWindow(a.left, a.top, a.right, a.bottom);
    if (!analysisDone)
        ui.ShowHelp(kHelpBeforeAnalysis);
    else
        ui.ShowHelp(preview ? layout.previewHelp : kHelpActive);
    ui.SetBack(8);
    ui.SetText(3);
    if (clear) ui.screen().clearWindow();
    ui.screen().gotoXY(1, 1);
    return analysisDone;
}

} // namespace qv
