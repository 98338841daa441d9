/*
 * Shows the wheeled tickets in the report window and hands the same drawing to the shared browser
 * for paging and printing. Until ticketsWindow.done is set, drawing stops at an introduction;
 * after that it shows the report from ticketsWindow.top. Both the menu preview and the browser's
 * redraw callback go through ShowTicketsWindow.
 */
#include "wheeling/screens/tickets_window.h"

#include "app/app.h"
#include "ui/report_pager.h"
#include "ui/result_window.h"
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
    ui.SetWorkWindow(kReportWindowArea);
    ui.ShowHelp(!app.ticketsWindow.done     ? Help::Wheel
                : app.ticketsWindow.preview ? Help::ReviewTickets
                                            : Help::ReturnToWheelingMenu);
    // Set before the introduction is drawn, since clearWindow fills with the current background
    // colour.
    ui.SetBack(colour::DarkGrey);
    if (!app.ticketsWindow.done) {
        ShowIntroduction(app);
        return;
    }
    ui.SetText(colour::LightGrey);
    ShowReportPage(app.platform.screen, app.platform.files, ReportKind::Wheel, app.ticketsWindow.buffer,
                   app.ticketsWindow.top);
}

void BrowseTickets(App& app) {
    BrowseResultWindow(
        app.ui, app.ticketsWindow.preview, app.ticketsWindow.top, [&] { ShowTicketsWindow(app); },
        [&](char k, int top) { return PageTopBy17(k, top, app.ticketsWindow.lineCount); },
        [&] {
            PrintReportFile(app.platform.printer, app.platform.files, ReportKind::Wheel,
                            text::kWheelingPrintTitle);
        });
}

} // namespace qv
