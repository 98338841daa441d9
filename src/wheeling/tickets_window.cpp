/*
 * Draws the ticket result in a fixed work window and lets the user page and print it. wheelDone
 * selects the introduction or a page of the report starting at wheelTop. The browser gets the
 * drawing function as a callback, so its redraws follow the same choice.
 */
#include "wheeling/tickets_window.h"

#include "app/app.h"
#include "ui/report_pager.h"
#include "wheeling/wheeling_texts.h"

namespace qv {

namespace {

constexpr int kHelpReview = 33, kHelpReturn = 34, kHelpWheel = 35;

void ShowIntroduction(App& app) {
    TextScreen& s = app.platform.screen;
    s.clearWindow();
    app.ui.SetText(3);
    s.gotoXY(1, 4);
    for (std::string_view line : text::kTicketsIntro)
        s.writeLine(line);
    app.ui.SetText(2);
    // Positions count from the window's top left corner, set to 22,6 by the caller: column 10, row
    // 16 is screen column 31, row 21.
    s.gotoXY(10, 16);
    s.write(text::kPressEnterToWheel);
}

} // namespace

void ShowTicketsWindow(App& app) {
    Tui& ui = app.ui;
    ui.SetWorkWindow(22, 6, 75, 22);
    ui.ShowHelp(!app.wheelDone ? kHelpWheel : app.ticketsPreview ? kHelpReview : kHelpReturn);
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
