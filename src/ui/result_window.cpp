#include "ui/result_window.h"

#include "app/app.h"

namespace qv {

namespace {

constexpr int kHelpBeforeAnalysis = 14;
constexpr int kHelpActive = 15;

} // namespace

bool BeginResultWindow(App& app, const ResultWindowLayout& layout, bool preview, bool clear) {
    Tui& ui = app.ui;
    const Rect& a = layout.area;
    ui.SetWorkWindow(a.left, a.top, a.right, a.bottom);
    if (!app.analysisDone)
        ui.ShowHelp(kHelpBeforeAnalysis);
    else
        ui.ShowHelp(preview ? layout.previewHelp : kHelpActive);
    ui.SetBack(8);
    ui.SetText(3);
    if (clear) app.platform.screen.clearWindow();
    app.platform.screen.gotoXY(1, 1);
    return app.analysisDone;
}

} // namespace qv
