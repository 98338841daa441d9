#include "wheeling/screens/tickets_window.h"

#include "app/app.h"
#include "ui/report_pager.h"
#include "wheeling/wheeling_texts.h"

namespace qv {

namespace {

void ShowIntroduction(App& app) {
    app.platform.screen.clearWindow();
    app.ui.WriteIntroduction(text::kTicketsIntro, 4, 10, text::kPressEnterToWheel);
}

} // namespace

void ShowTicketsWindow(App& app) {
    Tui& ui = app.ui;
    ui.SetWorkWindow(22, 6, 75, 22);
    ui.ShowHelp(!app.wheelDone       ? Help::Wheel
                : app.ticketsPreview ? Help::ReviewTickets
                                     : Help::ReturnToWheelingMenu);
    ui.SetBack(8);
    if (!app.wheelDone) {
        ShowIntroduction(app);
        return;
    }
    ui.SetText(7);
    ShowReportPage(app.platform.screen, app.platform.files, ReportKind::Wheel, app.report(ReportKind::Wheel),
                   app.wheelTop);
}

void BrowseTickets(App& app) {
    BrowseResultWindow(
        app.ui, app.ticketsPreview, app.wheelTop, [&] { ShowTicketsWindow(app); },
        [&](char k, int top) { return PageTopBy17(k, top, app.wheelLineCount); },
        [&] {
            PrintReportFile(app.platform.printer, app.platform.files, ReportKind::Wheel,
                            text::kWheelingPrintTitle);
        });
}

} // namespace qv
