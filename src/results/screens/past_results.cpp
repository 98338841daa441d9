/*
 * Shows the drawings as a scrolling list and prints them. DrawResultsWindow paints from
 * app.resultsTop, both as the menu's preview and inside RunResultsWindow, which sets
 * app.resultsActive to tell the two apart. Leaving the list does not reset resultsTop, so the
 * preview that follows starts at the same drawing. Screen and printout share ResultsLine and so
 * have the same layout.
 */
#include "results/screens/past_results.h"

#include "app/app.h"
#include "results/results_format.h"
#include "results/screens/file_panel.h"
#include "results/texts.h"
#include "ui/printing.h"

#include <algorithm>

namespace qv {

namespace {

// One row less than the window, so a full page move keeps one row of the former page in view.
constexpr int kPageStep = kResultsRows - 1;

void ScrollResults(App& app, char k) {
    const int d = app.draws.drawCount;
    int& t = app.resultsTop;
    switch (k) {
    case key::Down:
        if (d > kPageStep && t < d - kPageStep) ++t;
        break;
    case key::Up:
        if (t > 1) --t;
        break;
    // Stops where the last drawing fills the bottom row: with 12 rows and 30 drawings, say, the
    // step is 11, so top 7 goes to 18 but top 8 or later goes to 19, showing 19 to 30.
    case key::PgDn: t = t < d - 2 * kPageStep ? t + kPageStep : d - kPageStep; break;
    case key::PgUp: t -= kPageStep; break;
    case key::Home: t = 1; break;
    case key::End: t = d - kPageStep; break;
    default: break;
    }
    // PgUp near the start, or End and PgDn on a short list, can give zero or less, while slots
    // count from 1.
    if (t < 1) t = 1;
}

} // namespace

std::string ResultsLine(const DrawTable& table, int slot) {
    const std::string& date = table.date(slot);
    std::string line = date + ": ";
    // The padding follows the colon so that the numbers line up; max keeps an overlong date from
    // becoming a huge unsigned count.
    line.append(static_cast<std::size_t>(std::max(0, DrawTable::kDateLength - static_cast<int>(date.size()))),
                ' ');
    for (int p = 1; p <= table.picksPerDraw; ++p) {
        const std::string n = std::to_string(FileNumber(table, p, slot));
        line.append(4 - std::min<std::size_t>(4, n.size()), ' ');
        line += n;
    }
    return line;
}

int ResultsRight(int picksPerDraw) {
    const int lineLength = 10 + 4 * picksPerDraw;
    return std::max(62, kResultsLeft + lineLength);
}

void DrawResultsWindow(App& app) {
    ZeroCountsWithoutFile(app);
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    DrawTable& d = app.draws;
    if (app.resultsActive)
        ui.ShowHelp(Help::ReturnToFileMenu);
    else
        ui.ShowHelp(d.drawCount > kScrollableDrawings ? Help::ViewResults : Help::Blank);
    ui.EraseBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
    ui.SetWorkWindow(kResultsLeft, kResultsTop, ResultsRight(d.picksPerDraw), kResultsBottom);
    ui.SetBack(colour::Black);
    s.clearWindow();
    ui.SetText(colour::White);
    s.gotoXY(1, 1);
    if (app.workingFileName.empty()) {
        s.writeLine();
        s.write(results_text::kNoFileSelected);
        return;
    }
    ui.SetText(colour::LightGrey);
    for (int row = 1, slot = app.resultsTop; row <= kResultsRows && slot <= d.drawCount; ++row, ++slot) {
        s.write(ResultsLine(d, slot));
        // No line end after the last row, so the window never scrolls.
        if (row < kResultsRows) s.writeLine();
    }
}

void RunResultsWindow(App& app) {
    Tui& ui = app.ui;
    app.resultsActive = true;
    ui.ShowStatus(Status::PageKeys);
    for (;;) {
        DrawResultsWindow(app);
        char k = ui.ReadKeyCode();
        if (k == key::Tab) k = key::Esc;
        if (k == key::Esc) {
            app.resultsActive = false;
            return;
        }
        if (k == key::CtrlP) PrintResults(app);
        ScrollResults(app, k);
    }
}

void PrintResults(App& app) {
    std::string body;
    for (int slot = 1; slot <= app.draws.drawCount; ++slot) {
        body += ResultsLine(app.draws, slot);
        body += kLineEnd;
    }
    PrintPrintout(app.platform.printer, std::string(results_text::kResultsPrintTitle) + app.workingFileName,
                  body, 1);
}

} // namespace qv
