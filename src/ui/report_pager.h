#pragma once
// Paging a report file through its 10000-character buffer: loading a stretch of lines, showing a
// 17-row page of it, the paging keys the report windows share, and printing a report file.
#include "platform/devices.h"
#include "platform/text_screen.h"
#include "ui/report_buffer.h"
#include "ui/toolkit.h"

#include <string_view>
#include <vector>

namespace qv {

constexpr int kReportPageRows = 17;
// Lines kept before the requested top line when a page display reloads its buffer.
constexpr long kReportMargin = 181;   // predictions and wheeled tickets
constexpr long kAnalysisMargin = 160; // analysis results

// Fills the buffer with the kind's file from line `start` on. A file that cannot be read leaves
// the buffer empty (blank pages), never a failure. Loading and reloading read the file in pieces
// from its beginning, so a report of any size needs no more memory than the buffer and one piece.
void LoadReportWindow(Files& files, ReportKind kind, ReportBuffer& buffer, long start);

// Reloads the buffer for a page whose first line is `top`: from `margin` lines before it (or from
// line 1), moved later when long lines would push the page out of the buffer.
void ReloadForPage(Files& files, ReportKind kind, ReportBuffer& buffer, long top, long margin);

// Position (1-based) in the buffer of the first character of line `top`; the terminating zero's
// position when the buffer ends before it.
int FindReportLine(const ReportBuffer& buffer, long top);

// Shows the lines from `top` on rows 1..17 of the current window in the current colours,
// reloading the buffer first when the page is not inside it: a line longer than the window goes
// on on the next rows (one of exactly the window's width takes one row), so a page holds at most
// 17 lines; rows without a line are cleared.
void ShowReportPage(TextScreen& screen, Files& files, ReportKind kind, ReportBuffer& buffer, long top);

// Prints the kind's file unchanged under the printout frame; a file that cannot be read, like a
// printer that does not take the job, ends the program through the failure report.
void PrintReportFile(Printer& printer, Files& files, ReportKind kind, std::string_view title);

// The first line shown after a paging key, for a report of `lines` lines. The analysis-results and
// wheeled-tickets windows move by whole pages of 17 lines; the predicted-numbers and ratings
// windows move by 16, so consecutive pages share a line. Keys that do not page leave `top` as it
// is; the result is never below 1.
int PageTopBy17(char key, int top, int lines);
int PageTopBy16(char key, int top, int lines);

// The rows each line of the kind's report takes in a window `width` columns wide, as the page
// display wraps them (empty when the report cannot be read). One number per line: for reports of
// bounded size, such as the predictions.
std::vector<int> ReportLineRows(Files& files, ReportKind kind, int width);

// The first line shown after a paging key when lines wrap (`lineRows` as ReportLineRows gives):
// pages overlap by one line like PageTopBy16, which this is when every line takes one row. Down
// and End stop at the earliest top from which the last line is shown whole, PgDn makes the last
// line begun on the page the new top, PgUp goes back to the page that ended with the current top.
int PageTopWrapped(char key, int top, const std::vector<int>& lineRows);

// The key loop of an active result window: the window is marked active (`preview` false) and
// the paging status line shown; then draw, read a key (TAB leaves like ESC), print on CTRL+P,
// otherwise let `step` move `top` (never below 1); after ESC the window is marked as preview again.
template <typename Draw, typename Step, typename Print>
void BrowseResultWindow(Tui& ui, bool& preview, int& top, Draw draw, Step step, Print print) {
    preview = false;
    ui.ShowStatus(Status::PageKeys);
    for (;;) {
        draw();
        char k = ui.ReadKeyCode();
        if (k == key::Tab) k = key::Esc;
        if (k == key::CtrlP)
            print();
        else
            top = step(k, top);
        if (top < 1) top = 1;
        if (k == key::Esc) break;
    }
    preview = true;
}

} // namespace qv
